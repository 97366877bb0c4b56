"""Robot players for the balance report. Each plays strata-sim from a new game and records what a
designer wants to see: money over time, every purchase, when layers and worlds complete, and how
long the mine stood without a working miner.

greedy   buys the cheapest affordable upgrade at once, claims level-ups (plain), closes
         interstitials; no videos.
video    the greedy player who also watches every rewarded video it is offered: the fivefold
         level-up and the timed golden and speed offers.
idle     looks in every 10 minutes: claims the level-up, buys all it can afford, then leaves the
         game running on its own.
returner plays 10 minutes, closes the game for 3 hours, comes back and takes the offline reward
         (plain), and does so again.
"""

from sim import Sim, money

UPGRADES = [
    ("profit", "currentEarningUpgradePrice", "earningIndex", None, "GamePlayGui.UpdateEmployeeEarning"),
    ("speed", "currentSpeedUpgradePrice", "speedIndex", "isSpeedMax", "GamePlayGui.UpdateEmployeeSpeed"),
    ("hire", "currentEmployeeCountPrice", "countIndex", "isEmployeeCountMax", "GamePlayGui.UpdateEmployeeCount"),
]


class Record:
    def __init__(self, name):
        self.name = name
        self.samples = []      # (t, money, income per second estimate, cheapest price)
        self.purchases = []    # (t, kind, price, world)
        self.layers = []       # (t, world, layer)
        self.worlds = []       # (t, world)
        self.idle = []         # (start, end, world): spans without a working miner
        self.levelups = []     # (t, amount)
        self.offline = []      # (t, text shown, amount paid)
        self.videos = 0
        self.end = 0.0

    def to_json(self):
        return dict(self.__dict__)


class Player:
    step = 1.0

    def __init__(self, sim, name, hours, watch_videos=False):
        self.sim = sim
        self.rec = Record(name)
        self.hours = hours
        self.watch_videos = watch_videos
        self.t = 0.0
        self.world = 0
        self.completed = set()
        self.idle_since = None
        self.gm = {}

    # --- the game's state -------------------------------------------------------------------
    def read(self):
        a = self.sim.many([
            {"cmd": "get", "path": "GameManager"},
            {"cmd": "get", "path": "MiningManager.isLevelComplete"},
            {"cmd": "get", "path": "WorkerManager.isLayerUnlocked"},
            {"cmd": "get", "path": "HudScript.levelButton.activeSelf"},
            {"cmd": "get", "path": "GamePlayGui.nextWorldPanel.gameObject.activeSelf"},
            {"cmd": "ads", "action": "status"},
        ])
        self.gm = a[0].get("value") or {}
        self.complete = a[1].get("value") or []
        self.unlocked = a[2].get("value") or []
        self.level_ready = bool(a[3].get("value"))
        self.next_world = bool(a[4].get("value"))
        self.ads = a[5]

    def advance(self, seconds):
        self.sim.run(seconds)
        self.t += seconds

    def wait_for_world(self):
        for _ in range(120):
            self.advance(0.5)
            if self.sim.get("GameManager.isLoadingDone"):
                return
        raise RuntimeError("the world did not load")

    # --- acting -------------------------------------------------------------------------------
    def close_ads(self):
        if self.ads.get("interstitial") == "showing":
            self.sim.send({"cmd": "ads", "action": "finish", "reward": False}, check=False)
        elif self.ads.get("rewarded") == "showing":
            self.sim.send({"cmd": "ads", "action": "finish", "reward": True}, check=False)

    def watch(self, reward_type):
        """Asks for a rewarded video through the reward button of that kind and watches it."""
        a = self.sim.call("RewardButton{myRewardType=%s}.WatchRewardedVideo" % reward_type)
        if not a.get("ok"):
            return False
        self.sim.run(0.1)
        st = self.sim.send({"cmd": "ads", "action": "status"})
        if st.get("rewarded") != "showing":
            return False
        self.sim.send({"cmd": "ads", "action": "finish", "reward": True})
        self.sim.run(0.1)
        self.rec.videos += 1
        return True

    def claim_level_up(self):
        before = money(self.gm.get("totalMoney"))
        self.sim.call("GamePlayGui.LevelUpButtonClick")
        self.sim.run(0.1)
        if not self.sim.get("GamePlayGui.levelUpPanel.gameObject.activeSelf"):
            # Another panel was on top: close it as a player would and come back next tick.
            self.sim.call("GamePlayGui.CloseTopPanel")
            return
        if not (self.watch_videos and self.watch("LevelUpX5Bonus")):
            self.sim.call("LevelUpPanel.ClosePanel")
        self.sim.run(0.1)
        after = money(self.sim.get("GameManager.totalMoney"))
        self.rec.levelups.append((self.t, after - before))

    def take_offers(self):
        """The timed offers (golden, speed, super) that show as buttons: the video player takes them."""
        if not self.watch_videos:
            return
        for i in range(3):
            shown = self.sim.get("ButtonScript[%d].gameObject.activeSelf" % i)
            if not shown:
                continue
            kind = self.sim.get("ButtonScript[%d].currentBooster" % i)
            self.sim.call("ButtonScript[%d].ShowBoosterPanel" % i)
            self.sim.run(0.2)
            reward = {"Golden": "GoldenBonus", "Speed": "SpeedBonus", "Super": "SuperBonus"}.get(kind)
            if not (reward and self.watch(reward)):
                self.sim.call("GamePlayGui.CloseTopPanel")
                self.sim.run(0.1)

    def buy_all(self):
        for _ in range(200):
            gm = self.gm
            have = money(gm.get("totalMoney"))
            options = []
            for kind, price_key, level_key, max_key, op in UPGRADES:
                if max_key and gm.get(max_key):
                    continue
                price = money(gm.get(price_key))
                if price <= have:
                    options.append((price, kind, level_key, op))
            if not options:
                return
            price, kind, level_key, op = min(options)
            level = gm.get(level_key)
            self.sim.call(op)
            self.gm = self.sim.get("GameManager") or {}
            if self.gm.get(level_key) != level:
                self.rec.purchases.append((self.t, kind, price, self.world))
            elif not self.gm.get("isSpeedMax") and kind == "speed":
                return  # nothing bought and no limit found: give up this tick

    def track_mine(self):
        for i, done in enumerate(self.complete):
            if done and (self.world, i) not in self.completed:
                self.completed.add((self.world, i))
                self.rec.layers.append((self.t, self.world, i))
        working = any(u and not (i < len(self.complete) and self.complete[i]) for i, u in enumerate(self.unlocked))
        if working and self.idle_since is not None:
            if self.t - self.idle_since > 0:
                self.rec.idle.append((self.idle_since, self.t, self.world))
            self.idle_since = None
        elif not working and self.idle_since is None and not self.next_world:
            self.idle_since = self.t

    def change_world(self):
        self.rec.worlds.append((self.t, self.world))
        if self.idle_since is not None:
            self.idle_since = None
        # The next world starts with no layer done, the first one again too once the last is
        # finished: its layers count anew rather than being taken for the ones of the first visit.
        self.completed = set()
        self.sim.call("GamePlayGui.NextWorldButtonClick")
        self.wait_for_world()
        self.world = self.sim.get("GameManager.currentWorldIndex")

    def sample(self):
        gm = self.gm
        prices = [money(gm.get(k)) for _, k, _, m, _ in UPGRADES if not (m and gm.get(m))]
        trip = money(gm.get("updatedRewardAmount"))
        self.rec.samples.append((self.t, money(gm.get("totalMoney")), trip, min(prices) if prices else 0.0,
                                 gm.get("totalEmployeesUnlocked"), gm.get("currentSpeed")))

    # --- playing ------------------------------------------------------------------------------
    def launch(self, options=None):
        self.sim.send({"cmd": "launch", "options": options or {}})
        for _ in range(100):
            self.sim.run(0.5)
            if self.sim.get("GameManager.isLoadingDone"):
                break

    def tick(self, act=True):
        self.read()
        self.close_ads()
        self.track_mine()
        if self.next_world:
            self.change_world()
            self.read()
        if act:
            if self.level_ready:
                self.claim_level_up()
                self.read()
            self.take_offers()
        self.sample()
        if act:
            self.buy_all()
        self.advance(self.step)

    def finish(self):
        if self.idle_since is not None:
            self.rec.idle.append((self.idle_since, self.t, self.world))
        self.rec.end = self.t

    def play(self, worlds=None):
        self.launch()
        while self.t < self.hours * 3600:
            self.tick()
            if worlds is not None and len(self.rec.worlds) >= worlds:
                break
        self.finish()
        return self.rec


class IdlePlayer(Player):
    """Looks in every `every` seconds and otherwise lets the game run."""
    every = 600

    def play(self, worlds=None):
        self.launch()
        next_visit = 0.0
        while self.t < self.hours * 3600:
            visit = self.t >= next_visit
            self.tick(act=visit)
            if visit:
                next_visit = self.t + self.every
        self.finish()
        return self.rec


class ReturningPlayer(Player):
    """Plays for `session` seconds, then stays away `away` seconds, over and over."""
    session = 600
    away = 3 * 3600

    def play(self, worlds=None):
        self.launch()
        while self.t < self.hours * 3600:
            start = self.t
            while self.t - start < self.session:
                self.tick()
            self.sim.send({"cmd": "quit"})
            self.sim.send({"cmd": "clock", "advance": self.away})
            self.t += self.away
            self.launch()
            before = money(self.sim.get("GameManager.totalMoney"))
            shown = None
            for _ in range(10):
                self.sim.run(0.5)
                if self.sim.get("OfflineBonusManager.offlinePanel.activeSelf"):
                    shown = self.sim.get("OfflineBonusManager.offlineRewardText.text")
                    away_text = self.sim.get("OfflineBonusManager.offlineTimeText.text")
                    self.sim.call("OfflineBonusManager.OnOfflineBackButtonClick")
                    self.sim.run(0.5)
                    paid = money(self.sim.get("GameManager.totalMoney")) - before
                    self.rec.offline.append((self.t, away_text, shown, paid))
                    break
        self.finish()
        return self.rec


KINDS = {
    "greedy": lambda sim, hours: Player(sim, "greedy", hours),
    "video": lambda sim, hours: Player(sim, "video", hours, watch_videos=True),
    "idle": lambda sim, hours: IdlePlayer(sim, "idle", hours),
    "returner": lambda sim, hours: ReturningPlayer(sim, "returner", hours),
}
