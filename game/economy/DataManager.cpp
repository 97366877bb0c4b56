/*
 * Gives the saved economy values typed, class-level accessors over the key-value store; the
 * component itself holds none of them. Money travels as JSON text through ParseMoney and
 * WriteMoney, which deal with damaged or non-finite amounts, while plain numbers pass unchecked. A
 * getter and its setter share a name and differ in their arguments. No setter here calls
 * Prefs::Save. Reflect offers the same accessors to the type registry as properties and
 * operations.
 */
#include "game/economy/DataManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"

#include <cmath>

namespace strata {

namespace {

constexpr const char* kDefaultMoneyKey = "DefaultMoney__";
constexpr const char* kTotalMoneyKey = "TotalMoney";

// What ParseMoney gives for text that is not empty but cannot be read: no value, or a real amount
// of zero. Only TotalMoney asks for Zero.
enum class OnDamage { NoAmount, Zero };

std::optional<Money> ParseMoney(const std::string& key, const std::string& text, OnDamage onDamage) {
    // Empty text is what WriteMoney stores for no amount, so it is not damage and gets no warning.
    if (text.empty()) return std::nullopt;
    // The false turns parse exceptions off: malformed text gives a discarded value, which must be
    // tested before FromJson sees it.
    auto j = nlohmann::json::parse(text, nullptr, false);
    std::optional<Money> money = j.is_discarded() ? std::nullopt : Money::FromJson(j);
    if (money) return money;
    Debug::LogWarning("Saved amount under \"" + key + "\" is not a money amount (" + text.substr(0, 80) +
                      "); read as " + (onDamage == OnDamage::Zero ? "zero" : "no amount"));
    if (onDamage == OnDamage::Zero) return Money(0.0, MoneyPrefix::EMPTY);
    return std::nullopt;
}

// Reader for the amounts other than the balance: a damaged row gives the same nullopt as an empty
// one, and only the warning tells them apart.
std::optional<Money> ReadMoney(const std::string& key) {
    return ParseMoney(key, Prefs::GetString(key), OnDamage::NoAmount);
}

// Writes one amount, or empty text for nullopt, which ParseMoney reads back as nullopt. Infinite
// values are refused just as NaN is, since isfinite is false for both.
void WriteMoney(const std::string& key, const std::optional<Money>& value) {
    // A NaN is no amount at all: the last good amount on disk stands.
    if (value && !std::isfinite(value->value)) {
        Debug::LogWarning("Saved amount under \"" + key + "\" would not be a number; the last saved amount is kept");
        return;
    }
    Prefs::SetString(key, value ? value->ToJsonText() : std::string());
}

}  // namespace

void DataManager::Awake() {
    DontDestroyOnLoad(gameObject);
    // Runs at each Awake and overwrites the stored default with zero, so a game with no TotalMoney
    // row starts from a zero balance.
    DefaultMoney(Money(0.0, MoneyPrefix::EMPTY));
}

std::optional<Money> DataManager::DefaultMoney() { return ReadMoney(kDefaultMoneyKey); }
void DataManager::DefaultMoney(const std::optional<Money>& value) { WriteMoney(kDefaultMoneyKey, value); }

// Reads the balance in steps: a row of the wrong type gives zero, a missing row falls back to the
// DefaultMoney text, and that text is then parsed, with damaged and negative amounts read as zero.
// The result can still be nullopt, when the text found is empty, so callers must test for it.
// Reading does not repair the row: the same damage warns again next time.
std::optional<Money> DataManager::TotalMoney() {
    // A row of another kind (an int written by something else) reads as no text: say so.
    if (auto row = Prefs::Store().Get(kTotalMoneyKey); row && row->type != PrefType::String) {
        Debug::LogWarning(std::string("Saved amount under \"") + kTotalMoneyKey + "\" is stored as " +
                          PrefTypeName(row->type) + ", not as a money amount text; read as zero");
        return Money(0.0, MoneyPrefix::EMPTY);
    }
    // The default text goes through the same parse, so a warning names TotalMoney even when the
    // text came from DefaultMoney.
    std::string text = Prefs::GetString(kTotalMoneyKey, Prefs::GetString(kDefaultMoneyKey));
    std::optional<Money> money = ParseMoney(kTotalMoneyKey, text, OnDamage::Zero);
    // The balance is never below zero: every purchase checks it first.
    if (money && money->value < 0) {
        Debug::LogWarning(std::string("Saved amount under \"") + kTotalMoneyKey + "\" is below zero (" +
                          text.substr(0, 80) + "); read as zero");
        return Money(0.0, MoneyPrefix::EMPTY);
    }
    return money;
}
void DataManager::TotalMoney(const std::optional<Money>& value) { WriteMoney(kTotalMoneyKey, value); }

int DataManager::TotalDiamonds() { return Prefs::GetInt("TotalDiamonds"); }
void DataManager::TotalDiamonds(int value) { Prefs::SetInt("TotalDiamonds", value); }
int DataManager::IsFirstTimeStart() { return Prefs::GetInt("IsFirstTimeStart"); }
void DataManager::IsFirstTimeStart(int value) { Prefs::SetInt("IsFirstTimeStart", value); }
int DataManager::CurrentWorldIndex() { return Prefs::GetInt("CurrentWorldIndex"); }
void DataManager::CurrentWorldIndex(int value) { Prefs::SetInt("CurrentWorldIndex", value); }

std::optional<Money> DataManager::EmployeeCurrentEarningAmount() { return ReadMoney("EmployeeCurrentEarningAmount"); }
void DataManager::EmployeeCurrentEarningAmount(const std::optional<Money>& value) {
    WriteMoney("EmployeeCurrentEarningAmount", value);
}
std::optional<Money> DataManager::EmployeeEarningUpgradeAmount() { return ReadMoney("EmployeeEarningUpgradeAmount"); }
void DataManager::EmployeeEarningUpgradeAmount(const std::optional<Money>& value) {
    WriteMoney("EmployeeEarningUpgradeAmount", value);
}
std::optional<Money> DataManager::EmployeeSpeedUpgradeAmount() { return ReadMoney("EmployeeSpeedUpgradeAmount"); }
void DataManager::EmployeeSpeedUpgradeAmount(const std::optional<Money>& value) {
    WriteMoney("EmployeeSpeedUpgradeAmount", value);
}
std::optional<Money> DataManager::EmployeeCountUpgradeAmount() { return ReadMoney("EmployeeCountUpgradeAmount"); }
void DataManager::EmployeeCountUpgradeAmount(const std::optional<Money>& value) {
    WriteMoney("EmployeeCountUpgradeAmount", value);
}

int DataManager::TotalEmployeesUnlocked() { return Prefs::GetInt("TotalEmployeesUnlocked"); }
void DataManager::TotalEmployeesUnlocked(int value) { Prefs::SetInt("TotalEmployeesUnlocked", value); }
float DataManager::EmployeeCurrentSpeed() { return Prefs::GetFloat("EmployeeCurrentSpeed"); }
void DataManager::EmployeeCurrentSpeed(float value) { Prefs::SetFloat("EmployeeCurrentSpeed", value); }
int DataManager::IsBoostEnable() { return Prefs::GetInt("IsBoostEnable"); }
void DataManager::IsBoostEnable(int value) { Prefs::SetInt("IsBoostEnable", value); }
int DataManager::IsEarningBoostEnable() { return Prefs::GetInt("IsEarningBoostEnable"); }
void DataManager::IsEarningBoostEnable(int value) { Prefs::SetInt("IsEarningBoostEnable", value); }
// The key text is written both here and in the setter below; the two must stay equal, or a stored
// state would not be read back.
int DataManager::BoosterPermanentState() {
    // The permanent bonus asks every frame: kept between changes of the store.
    static const StoredValue row("Booster_permanent_state");
    return row.GetInt(0);
}
void DataManager::BoosterPermanentState(int value) { Prefs::SetInt("Booster_permanent_state", value); }
int DataManager::ShowOfflineEarningAfterVideoAdd() { return Prefs::GetInt("ShowOfflineEarningAfterVideoAdd"); }
void DataManager::ShowOfflineEarningAfterVideoAdd(int value) {
    Prefs::SetInt("ShowOfflineEarningAfterVideoAdd", value);
}

// Keyed families: the key is built from the type or index. Here one argument reads and two write,
// unlike the plain accessors above: TotalDiamonds(5) stores 5, while IsLayerUnlocked(5) reads
// layer 5. Without a stored row the factor is 1, which leaves a product unchanged.
int DataManager::MultiplyFactor(const std::string& type) { return Prefs::GetInt(MultiplyFactorKey(type), 1); }
void DataManager::MultiplyFactor(const std::string& type, int value) { Prefs::SetInt(MultiplyFactorKey(type), value); }
// A type reads 11.4 until its first write, so changing this default alters every type that has no
// row yet.
float DataManager::TimeToUpgrade(const std::string& type) { return Prefs::GetFloat(TimeToUpgradeKey(type), 11.4f); }
void DataManager::TimeToUpgrade(const std::string& type, float value) {
    Prefs::SetFloat(TimeToUpgradeKey(type), value);
}
int DataManager::LastWorkingIndex(int index) { return Prefs::GetInt(LastWorkingIndexKey(index)); }
void DataManager::LastWorkingIndex(int index, int value) { Prefs::SetInt(LastWorkingIndexKey(index), value); }
int DataManager::IsLayerUnlocked(int index) { return Prefs::GetInt(IsLayerUnlockedKey(index)); }
void DataManager::IsLayerUnlocked(int index, int value) { Prefs::SetInt(IsLayerUnlockedKey(index), value); }

namespace {

// The accessors are class-level, so the registry reaches them through lambdas that ignore the
// component they are called on.
template <class V, class SetArg>
void AccessorProperty(Registrar<DataManager>& r, const char* name, V (*get)(), void (*set)(SetArg)) {
    // V is the value type and SetArg the setter's parameter type. They are separate because the
    // money setters take a const reference while their getters return by value.
    r.Property<V>(
        name, [get](const DataManager&) { return get(); }, [set](DataManager&, V value) { set(value); });
}

// Turns argument i into an A through its codec. The codec reports failure as a non-empty message,
// which is thrown with the operation's name and the position counted from 0, so a bad second
// argument is reported as "argument 1". Callers check the count first, so at() finds its element.
template <class A>
A ReadArgument(const Json& args, std::size_t i, const std::string& op) {
    A value{};
    auto err = Codec<A>::FromJson(args.at(i), value, GlobalResolver());
    if (!err.empty()) throw std::invalid_argument(op + " argument " + std::to_string(i) + ": " + err);
    return value;
}

// Wraps a one-argument static getter as an operation. decay_t turns a parameter such as const
// std::string& into a plain std::string, so that ReadArgument can build and return a value; that
// temporary lives until read has returned.
template <class R, class K>
OperationInfo FamilyReader(const std::string& name, R (*read)(K)) {
    return OperationInfo{name, 1, [read, name](Component&, const Json& args) -> Json {
                             if (!args.is_array() || args.size() != 1)
                                 throw std::invalid_argument(name + " takes 1 argument(s)");
                             return Codec<R>::ToJson(read(ReadArgument<std::decay_t<K>>(args, 0, name)));
                         }};
}

// The two-argument counterpart of FamilyReader, registered under the same name; the argument count
// is what tells the two apart.
template <class K, class V>
OperationInfo FamilyWriter(const std::string& name, void (*write)(K, V)) {
    return OperationInfo{name, 2, [write, name](Component&, const Json& args) -> Json {
                             if (!args.is_array() || args.size() != 2)
                                 throw std::invalid_argument(name + " takes 2 argument(s)");
                             // Both arguments are converted before write is called, so a bad one
                             // throws with nothing stored.
                             write(ReadArgument<std::decay_t<K>>(args, 0, name),
                                   ReadArgument<std::decay_t<V>>(args, 1, name));
                             return nullptr;
                         }};
}

}  // namespace

void DataManager::Reflect() {
    {
        // The enclosing block ends r's lifetime before the registry is asked for the type further
        // down, so the lookup comes after the registrar has finished.
        Registrar<DataManager> r("DataManager");
        using MoneyGet = std::optional<Money> (*)();
        using MoneySet = void (*)(const std::optional<Money>&);
        using IntGet = int (*)();
        using IntSet = void (*)(int);
        // The casts pick one overload each: the address of TotalMoney alone could mean the getter
        // or the setter.
        AccessorProperty(r, "TotalMoney", static_cast<MoneyGet>(&TotalMoney), static_cast<MoneySet>(&TotalMoney));
        AccessorProperty(r, "DefaultMoney", static_cast<MoneyGet>(&DefaultMoney), static_cast<MoneySet>(&DefaultMoney));
        AccessorProperty(r, "TotalDiamonds", static_cast<IntGet>(&TotalDiamonds), static_cast<IntSet>(&TotalDiamonds));
        AccessorProperty(r, "IsFirstTimeStart", static_cast<IntGet>(&IsFirstTimeStart),
                         static_cast<IntSet>(&IsFirstTimeStart));
        AccessorProperty(r, "CurrentWorldIndex", static_cast<IntGet>(&CurrentWorldIndex),
                         static_cast<IntSet>(&CurrentWorldIndex));
        AccessorProperty(r, "EmployeeCurrentEarningAmount", static_cast<MoneyGet>(&EmployeeCurrentEarningAmount),
                         static_cast<MoneySet>(&EmployeeCurrentEarningAmount));
        AccessorProperty(r, "EmployeeEarningUpgradeAmount", static_cast<MoneyGet>(&EmployeeEarningUpgradeAmount),
                         static_cast<MoneySet>(&EmployeeEarningUpgradeAmount));
        AccessorProperty(r, "EmployeeSpeedUpgradeAmount", static_cast<MoneyGet>(&EmployeeSpeedUpgradeAmount),
                         static_cast<MoneySet>(&EmployeeSpeedUpgradeAmount));
        AccessorProperty(r, "EmployeeCountUpgradeAmount", static_cast<MoneyGet>(&EmployeeCountUpgradeAmount),
                         static_cast<MoneySet>(&EmployeeCountUpgradeAmount));
        AccessorProperty(r, "TotalEmployeesUnlocked", static_cast<IntGet>(&TotalEmployeesUnlocked),
                         static_cast<IntSet>(&TotalEmployeesUnlocked));
        AccessorProperty(r, "EmployeeCurrentSpeed", static_cast<float (*)()>(&EmployeeCurrentSpeed),
                         static_cast<void (*)(float)>(&EmployeeCurrentSpeed));
        AccessorProperty(r, "IsBoostEnable", static_cast<IntGet>(&IsBoostEnable), static_cast<IntSet>(&IsBoostEnable));
        AccessorProperty(r, "IsEarningBoostEnable", static_cast<IntGet>(&IsEarningBoostEnable),
                         static_cast<IntSet>(&IsEarningBoostEnable));
        AccessorProperty(r, "BoosterPermanentState", static_cast<IntGet>(&BoosterPermanentState),
                         static_cast<IntSet>(&BoosterPermanentState));
        AccessorProperty(r, "ShowOfflineEarningAfterVideoAdd", static_cast<IntGet>(&ShowOfflineEarningAfterVideoAdd),
                         static_cast<IntSet>(&ShowOfflineEarningAfterVideoAdd));
    }
    // The key families take arguments; the registrar only binds member functions, so they are
    // added to the registered type afterwards.
    TypeInfo info = *TypeRegistry::Instance().Find("DataManager");
    // info is a copy of the registered type, so the operations pushed here reach the registry only
    // through Add at the end.
    info.operations.push_back(
        FamilyReader("MultiplyFactor", static_cast<int (*)(const std::string&)>(&MultiplyFactor)));
    info.operations.push_back(
        FamilyWriter("MultiplyFactor", static_cast<void (*)(const std::string&, int)>(&MultiplyFactor)));
    info.operations.push_back(
        FamilyReader("TimeToUpgrade", static_cast<float (*)(const std::string&)>(&TimeToUpgrade)));
    info.operations.push_back(
        FamilyWriter("TimeToUpgrade", static_cast<void (*)(const std::string&, float)>(&TimeToUpgrade)));
    info.operations.push_back(FamilyReader("LastWorkingIndex", static_cast<int (*)(int)>(&LastWorkingIndex)));
    info.operations.push_back(FamilyWriter("LastWorkingIndex", static_cast<void (*)(int, int)>(&LastWorkingIndex)));
    info.operations.push_back(FamilyReader("IsLayerUnlocked", static_cast<int (*)(int)>(&IsLayerUnlocked)));
    info.operations.push_back(FamilyWriter("IsLayerUnlocked", static_cast<void (*)(int, int)>(&IsLayerUnlocked)));
    // Must come last: info is moved away here, so an operation pushed afterwards would not be
    // registered.
    TypeRegistry::Instance().Add(std::move(info));
}

}  // namespace strata
