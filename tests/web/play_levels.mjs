// The browser build in headless Chromium, on a phone's screen (390 x 844 CSS pixels at three
// device pixels each, a notch and a home bar as the safe area): a new player is asked for
// the real name, which the page sends through the browser's fetch to the local
// verification service; wins the tutorial level with touch drags and takes the
// level-complete page's rewarded video (five times the coins); wins level 2 with the cars
// the board lets out and meets the interstitial between levels 2 and 3; reloads the page at
// once and finds level 3, the coins and the verification kept in IndexedDB. Saves a
// screenshot of each step.
//
//   node play_levels.mjs SITE_DIR OUT_DIR [VERIFY_SERVER MAKE_CERTS]
//
// Without the verification service's program (tools/, the desktop build) and its
// certificate script the real-name step is left out. Exit 0 when all held, 1 with the
// reasons otherwise.
import { spawn, execFileSync } from "node:child_process";
import crypto from "node:crypto";
import http from "node:http";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [siteArg, outDir, verifyServer, makeCerts] = process.argv.slice(2);
const site = path.resolve(siteArg);
const assets = new URL("../../assets/", import.meta.url);
const asset = (name) => JSON.parse(fs.readFileSync(new URL(name, assets)));
fs.mkdirSync(outDir, { recursive: true });
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const safeArea = "47,34";  // CSS pixels cut off the top and the bottom
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// A static server of the built folder on this machine only.
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
  const file = path.join(site, path.normalize(name === "/" ? "/index.html" : name));
  if (!file.startsWith(path.resolve(site)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const origin = `http://127.0.0.1:${server.address().port}`;

const work = fs.mkdtempSync(path.join(os.tmpdir(), "unpark-web-"));
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--disable-default-apps", "--no-first-run",
  "--metrics-recording-only", "--disable-domain-reliability", "--autoplay-policy=no-user-gesture-required"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");

// The local verification service over TLS, answering this page's origin. The browser
// trusts its throw-away certificate by the key's fingerprint, and nothing else besides.
let verify = null, verifyPort = 0, verifyLog = "";
if (verifyServer && makeCerts) {
  const certs = path.join(work, "certs");
  execFileSync("bash", [makeCerts, certs], { stdio: "ignore" });
  const key = new crypto.X509Certificate(fs.readFileSync(path.join(certs, "server.pem"))).publicKey;
  const pin = crypto.createHash("sha256").update(key.export({ type: "spki", format: "der" })).digest("base64");
  args.push(`--ignore-certificate-errors-spki-list=${pin}`);
  const free = http.createServer();
  await new Promise((ok) => free.listen(0, "127.0.0.1", ok));
  verifyPort = free.address().port;
  await new Promise((ok) => free.close(ok));
  verify = spawn(verifyServer, ["--cert", path.join(certs, "server.pem"), "--key", path.join(certs, "server.key"),
    "--port", String(verifyPort), "--allow-origin", origin]);
  verify.stdout.on("data", (d) => (verifyLog += d));
  verify.stderr.on("data", (d) => (verifyLog += d));
  for (let i = 0; i < 50 && !verifyLog.includes("https://"); i++) await sleep(100);
  if (!verifyLog.includes("https://")) console.log("web: the verification service did not start: " + verifyLog);
}

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: "new", args, userDataDir: path.join(work, "profile"),
});
const problems = [];
const check = (ok, what) => {
  if (!ok) problems.push(what);
  return ok;
};
let page;
try {
  page = await browser.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  await page.setViewport(phone);
  const dpr = phone.deviceScaleFactor, screenHeight = phone.height * dpr;

  const state = () => page.evaluate(() => (window.Module && Module._unpark_state && Module.calledRun ? Module.unparkState() : null));
  // Waits until `test(state)` holds: that state, or null after `ms`.
  const until = async (test, ms) => {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      const s = await state().catch(() => null);
      if (s && test(s)) return s;
      await sleep(100);
    }
    return null;
  };
  const shot = (name) => page.screenshot({ path: path.join(outDir, name + ".png") });
  // Engine pixels (device pixels, y up) to the page's CSS pixels (y down).
  const toPage = (p) => [p[0] / dpr, (screenHeight - p[1]) / dpr];
  const drag = async ([x, y], [dx, dy]) => {
    await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 4; i++) {
      await sleep(40);
      await page.touchscreen.touchMove(x + (dx * i) / 4, y + (dy * i) / 4);
    }
    await sleep(40);
    await page.touchscreen.touchEnd();
  };
  const tap = async (screen) => {
    const [x, y] = toPage(screen);
    await page.touchscreen.touchStart(x, y);
    await sleep(60);
    await page.touchscreen.touchEnd();
  };
  // Taps what `find(state)` points at until `done(state)` holds (a page still opening
  // swallows a tap); the state reached, or null.
  const tapUntil = async (find, done, tries = 10) => {
    for (let i = 0; i < tries; i++) {
      const s = await state();
      if (done(s)) return s;
      const target = find(s);
      if (target) await tap(target.screen);
      const reached = await until(done, 1500);
      if (reached) return reached;
    }
    return null;
  };
  const button = (pageName, name) => (s) => s.buttons.find((b) => b.page === pageName && b.name === name);
  const overlay = (name) => (s) => s.overlayButtons.find((b) => b.name === name);
  const still = (s) => s.cars.length > 0 && s.cars.every((c) => !c.moving && !c.finishing) && !s.pagesOpen.includes("SettlePage");
  const url = `${origin}/?safe=${safeArea}`;

  // First visit: the emulator's settings in the data folder, stored as a player's own
  // sdk.json would be: short ads, an interstitial from level 2 on, real-name verification on.
  const t0 = Date.now();
  await page.goto(url, { waitUntil: "load" });
  const first = await until(() => true, 15000);
  console.log(`web: game running ${Date.now() - t0} ms after the page was asked for`);
  if (!first) throw new Error("the game did not start: " + log.slice(-5).join(" | "));
  const sdk = { interstitialSeconds: 1, rewardVideoSeconds: 1, remote: { end: 2, end_fre: 1, real_name_certification_switch: !!verify } };
  if (verify) sdk.realName = { endpoint: `https://127.0.0.1:${verifyPort}` };
  await page.evaluate((text) => {
    Module.FS.writeFile("/data/sdk.json", text);
    Module.unparkSync();
  }, JSON.stringify(sdk));
  await page.waitForFunction(() => Module.unparkSynced(), { timeout: 10000 });
  await page.reload({ waitUntil: "load" });

  // The real name, typed on the phone's keyboard, verified through fetch.
  if (verify) {
    const pane = await until((s) => s.realName && s.realName.shown, 20000);
    if (check(pane, "the real-name pane did not open")) {
      await sleep(800);
      await shot("real-name");
      const control = (name) => (s) => s.realName.controls.find((c) => c.name === name && c.shown);
      for (const [field, text] of [["register_inputFieldName", "Test Player"], ["register_inputFieldID", "11010519491231002X"]]) {
        const c = control(field)(await state());
        if (!check(c, `no ${field} on the real-name pane: ${JSON.stringify(pane.realName.controls.map((x) => x.name))}`)) break;
        await tap(c.screen);
        await sleep(300);
        await page.keyboard.type(text, { delay: 30 });
      }
      await tapUntil(control("register_btnRegister"), (s) => s.realName.verified || s.realName.pane !== pane.realName.pane, 3);
      const verified = await until((s) => s.realName.verified, 20000);
      if (check(verified, `the real name was not verified (${verifyLog.trim().split("\n").pop()})`)) {
        await shot("real-name-verified");
        await tapUntil((s) => s.realName.controls.find((c) => c.shown && c.name === "registerSucc_btnContinuePlay"), (s) => !s.realName.shown, 5);
      }
    }
  }

  // Level 1, the tutorial: its steps name the car and the way (1 up, 2 right).
  const board = await until((s) => s.cars.length === 3 && still(s) && !(s.realName && s.realName.shown), 20000);
  if (!board) throw new Error("level 1 did not show its three cars");
  await sleep(1500);
  await shot("level-1");
  const steps = asset("TutorialDatabase.json").tutorials[0].steps;
  const ways = { 1: [0, -90], 2: [90, 0], 3: [0, 90], 4: [-90, 0] };
  for (const step of steps) {
    const s = await state();
    await drag(toPage(s.cars[step.carId].screen), ways[step.direction]);
    await until((st) => !st.cars[step.carId] || st.cars[step.carId].moving || st.cars[step.carId].finishing, 2000);
    await sleep(1200);
  }
  const won = await until((s) => s.pagesOpen.includes("SettlePage") && button("SettlePage", "NextLevelBtn")(s), 15000);
  if (!won) throw new Error("the level-complete page of level 1 did not open");
  await sleep(1500);
  await shot("level-1-complete");

  // The level-complete page's video: it shows, and its claim button pays five times the coins.
  const video = await tapUntil(button("SettlePage", "MoreCoinsBtn"), (s) => s.ads.rewardedVideo);
  if (check(video, "the rewarded video did not show")) {
    await until(overlay("Claim"), 10000);  // after its countdown
    await shot("rewarded-video");
    const claimed = await tapUntil(overlay("Claim"), (s) => !s.ads.rewardedVideo, 20);
    check(claimed, "the rewarded video's claim button did not close it");
  }
  const level2 = await until((s) => s.CurrentLevelId === 1 && still(s), 20000);
  if (!level2) throw new Error("level 2 did not start");
  check(level2.CoinsCount === 50, `${level2.CoinsCount} coins after level 1 and its video, not 50`);

  // Level 2: each time a car whose way to the edge of the lot is clear is swiped out.
  await playByTheBoard(2);
  const won2 = await until((s) => s.pagesOpen.includes("SettlePage") && button("SettlePage", "NextLevelBtn")(s), 20000);
  if (!won2) throw new Error("the level-complete page of level 2 did not open");
  await sleep(1500);
  await shot("level-2-complete");
  const inter = await tapUntil(button("SettlePage", "NextLevelBtn"), (s) => s.ads.interstitial || s.CurrentLevelId === 2, 10);
  if (check(inter && inter.ads.interstitial, "no interstitial between levels 2 and 3")) {
    await until(overlay("Close"), 10000);
    await shot("interstitial");
    check(await tapUntil(overlay("Close"), (s) => !s.ads.interstitial, 20), "the interstitial's close button did not close it");
  }
  const level3 = await until((s) => s.CurrentLevelId === 2 && s.cars.length > 0, 20000);
  if (!level3) throw new Error("level 3 did not start");
  check(level3.CoinsCount === 70, `${level3.CoinsCount} coins after level 2, not 70`);

  // A reload right away: what the wins stored must already be on its way to IndexedDB.
  await page.reload({ waitUntil: "load" });
  const reloaded = await until((s) => s.cars.length > 0, 20000);
  if (check(reloaded, "the game did not start again after the reload")) {
    check(reloaded.CurrentLevelId === 2, `after the reload the level counter is ${reloaded.CurrentLevelId}, not 2 (level 3)`);
    check(reloaded.CoinsCount === 70, `after the reload ${reloaded.CoinsCount} coins, not 70`);
    if (verify) check(reloaded.realName && reloaded.realName.verified && !reloaded.realName.shown, "after the reload the player is not verified");
  }
  await sleep(1000);
  await shot("after-reload");
  const errors = log.filter((l) => /page error|Aborted|exception/i.test(l));
  check(!errors.length, "the page reported: " + errors.slice(0, 3).join(" | "));
  fs.writeFileSync(path.join(outDir, "console.log"), log.join("\n") + "\n");

  // Swipes out, one at a time, a car with nothing between it and the edge of the lot
  // (the level's obstacles and the cars still parked), until none is left.
  async function playByTheBoard(levelNumber) {
    const db = asset("LevelDatabase.json");
    const level = asset(`Levels/Level_${levelNumber}.json`);
    const cover = (size, [x, y], angle) => {
      const [w, l] = size;
      switch (((angle % 360) + 360) % 360) {
        case 90: return [[x + 1 - l, y], [x, y + w - 1]];
        case 180: return [[x + 1 - w, y + 1 - l], [x, y]];
        case 270: return [[x, y + 1 - w], [x + l - 1, y]];
        default: return [[x, y], [x + w - 1, y + l - 1]];
      }
    };
    const walls = level.obstacles.map((o) => cover(db.obstacles[o.obstacle].size, o.position, o.angle));
    const inside = ([lo, hi], [x, y]) => x >= lo[0] && x <= hi[0] && y >= lo[1] && y <= hi[1];
    for (let moves = 0; moves < 2 * level.movableObjects.length; moves++) {
      const s = await until(still, 15000);
      if (!s) return;
      const boxes = s.cars.map((c) => cover(db.movableObjects[c.kind].size, c.cell, c.angle));
      const [cols, rows] = s.boardSize;
      let choice = null;
      s.cars.forEach((car, i) => {
        const along = car.angle % 180 === 0 ? [[0, -1], [0, 1]] : [[1, 0], [-1, 0]];
        for (const [dx, dy] of along) {
          const [lo, hi] = boxes[i];
          let clear = true;
          // The cells the car's front meets, step by step, up to the edge.
          for (let k = 1; clear; k++) {
            const cells = [];
            if (dx) for (let y = lo[1]; y <= hi[1]; y++) cells.push([dx > 0 ? hi[0] + k : lo[0] - k, y]);
            else for (let x = lo[0]; x <= hi[0]; x++) cells.push([x, dy > 0 ? hi[1] + k : lo[1] - k]);
            if (cells.some(([x, y]) => x < 0 || y < 0 || x >= cols || y >= rows)) break;
            clear = !cells.some((c) => walls.some((w) => inside(w, c)) || boxes.some((b, j) => j !== i && inside(b, c)));
          }
          if (clear && !choice) choice = { car, way: [dx * 90, dy * 90] };
        }
      });
      if (!choice) {
        problems.push(`level ${levelNumber}: no car has a clear way out: ${JSON.stringify(s.cars.map((c) => [c.cell, c.angle]))}`);
        return;
      }
      const left = s.cars.length;
      await drag(toPage(choice.car.screen), choice.way);
      await until((st) => st.cars.length < left || st.cars.some((c) => c.finishing) || st.pagesOpen.includes("SettlePage"), 3000);
      if (left === 1) return;
    }
  }
} catch (e) {
  problems.push(e.message);
  if (page) await page.screenshot({ path: path.join(outDir, "failure.png") }).catch(() => {});
} finally {
  await browser.close();
  server.close();
  if (verify) verify.kill();
  fs.rmSync(work, { recursive: true, force: true });
}
if (problems.length) {
  console.log("web: " + problems.join("; "));
  process.exit(1);
}
console.log("web: levels 1 and 2 won with touch on a phone's screen, the rewarded video paid, the interstitial closed, " +
  (verify ? "the real name verified through fetch, " : "") + "level 3 and 70 coins kept across a reload");
