/*
 * Carries the whole save out and in as one text, through SaveText and the context's store. Export
 * has no condition here, while import first checks its argument and that no game runs.
 */
#include "automation/SaveCommands.h"

#include "automation/CommandError.h"
#include "engine/store/SaveText.h"

namespace strata {

namespace {

using Json = nlohmann::json;

Json SaveExport(CommandContext& ctx, const CommandArgs&) { return {{"text", SaveText::Export(ctx.store())}}; }

Json SaveImport(CommandContext& ctx, const CommandArgs& args) {
    const Json* text = args.Find("text");
    if (!text || !text->is_string()) throw CommandError("\"text\" must be the save text that save_export answered");
    // A running game holds its state in memory and would write it straight back over the import.
    if (ctx.app().IsRunning())
        throw CommandError("save_import replaces the save only while no game runs: send quit first");
    // Import reports failure as a text, not by throwing; an empty text means success. The key
    // count answered below is taken from the store after the import.
    const std::string error = SaveText::Import(ctx.store(), text->get<std::string>(), ctx.app().saveRules());
    if (!error.empty()) throw CommandError(error);
    return {{"keys", ctx.store().All().size()}};
}

}  // namespace

// Both handlers hold `context` by reference, so it must outlive the table.
void SaveCommands::AddTo(CommandTable& table, CommandContext& context) {
    table.Add("save_export", [&context](const CommandArgs& args) { return SaveExport(context, args); });
    table.Add("save_import", [&context](const CommandArgs& args) { return SaveImport(context, args); });
}

}  // namespace strata
