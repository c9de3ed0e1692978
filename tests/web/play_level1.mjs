// The browser build in headless Chromium: a new player wins the tutorial level with touch
// drags, the level-complete page opens and pays the coins, the next level starts, and a
// reload finds the progress kept in IndexedDB. Saves a screenshot.
//
//   node play_level1.mjs SITE_DIR OUT_DIR [WIDTHxHEIGHT]
//
// Exit 0 when all held, 1 with the reasons otherwise.
import http from "node:http";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [siteArg, outDir, size = "480x854"] = process.argv.slice(2);
const site = path.resolve(siteArg);
const [width, height] = size.split("x").map(Number);
fs.mkdirSync(outDir, { recursive: true });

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
const url = `http://127.0.0.1:${server.address().port}/`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "unpark-web-"));
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--disable-default-apps", "--no-first-run",
  "--metrics-recording-only", "--disable-domain-reliability", "--autoplay-policy=no-user-gesture-required"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: "new", args, userDataDir: profile,
});
const problems = [];
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
let page;
try {
  page = await browser.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  await page.setViewport({ width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true });

  const state = () => page.evaluate(() => (window.Module && Module._unpark_state && Module.calledRun ? Module.unparkState() : null));
  // Waits until `test(state)` holds; the last state seen, or null after `ms`.
  const until = async (test, ms) => {
    const end = Date.now() + ms;
    let s = null;
    while (Date.now() < end) {
      s = await state().catch(() => null);
      if (s && test(s)) return s;
      await sleep(100);
    }
    return null;
  };
  const toPage = (p) => [p[0], height - p[1]];  // engine pixels (y up) to the page's (y down)
  const drag = async ([x, y], [dx, dy]) => {
    await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 4; i++) {
      await sleep(40);
      await page.touchscreen.touchMove(x + (dx * i) / 4, y + (dy * i) / 4);
    }
    await sleep(40);
    await page.touchscreen.touchEnd();
  };
  const tap = async ([x, y]) => {
    await page.touchscreen.touchStart(x, y);
    await sleep(60);
    await page.touchscreen.touchEnd();
  };

  const t0 = Date.now();
  await page.goto(url, { waitUntil: "load" });
  const first = await until(() => true, 15000);
  console.log(`web: game running ${Date.now() - t0} ms after the page was asked for`);
  if (!first) throw new Error("the game did not start: " + log.slice(-5).join(" | "));

  // The splash, then the cars bounce in: wait until the three cars stand still.
  const board = await until((s) => s.cars.length === 3 && s.cars.every((c) => !c.moving), 20000);
  if (!board) throw new Error("level 1 did not show its three cars");
  await sleep(1500);
  // The tutorial's steps: the car and the way it shows (1 up, 2 right).
  const steps = JSON.parse(fs.readFileSync(new URL("../../assets/TutorialDatabase.json", import.meta.url))).tutorials[0].steps;
  const moves = { 1: [0, -90], 2: [90, 0], 3: [0, 90], 4: [-90, 0] };
  for (const step of steps) {
    const s = await state();
    await drag(toPage(s.cars[step.carId].screen), moves[step.direction]);
    await until((st) => !st.cars[step.carId] || st.cars[step.carId].moving || st.cars[step.carId].finishing, 2000);
    await sleep(1200);
  }
  const won = await until((s) => s.pagesOpen.includes("SettlePage"), 15000);
  if (!won) problems.push("the level-complete page did not open");
  else {
    await sleep(1500);
    await page.screenshot({ path: path.join(outDir, "level-complete.png") });
    const next = (await state()).buttons.find((b) => b.page === "SettlePage" && b.name === "NextLevelBtn");
    for (let i = 0; i < 10 && next; i++) {
      await tap(toPage(next.screen));
      if (await until((s) => s.CurrentLevelId === 1 && !s.pagesOpen.includes("SettlePage"), 1000)) break;
    }
  }
  const after = await until((s) => s.CurrentLevelId === 1 && s.cars.length > 0, 10000);
  if (!after) problems.push("level 2 did not start");
  const coins = (await state()).CoinsCount;
  if (coins !== 10) problems.push(`${coins} coins after the win, not 10`);

  // Everything stored must reach IndexedDB before the reload.
  await page.waitForFunction(() => Module.unparkSyncs > 0 && Module.unparkSynced(), { timeout: 10000 }).catch(() => problems.push("the data never reached IndexedDB"));
  await page.reload({ waitUntil: "load" });
  const reloaded = await until((s) => s.cars.length > 0, 20000);
  if (!reloaded) problems.push("the game did not start again after the reload");
  else {
    if (reloaded.CurrentLevelId !== 1) problems.push(`after the reload the level counter is ${reloaded.CurrentLevelId}, not 1`);
    if (reloaded.CoinsCount !== 10) problems.push(`after the reload ${reloaded.CoinsCount} coins, not 10`);
  }
  await sleep(1000);
  await page.screenshot({ path: path.join(outDir, "after-reload.png") });
  const errors = log.filter((l) => /page error|Aborted|exception/i.test(l));
  if (errors.length) problems.push("the page reported: " + errors.slice(0, 3).join(" | "));
  fs.writeFileSync(path.join(outDir, "console.log"), log.join("\n") + "\n");
} catch (e) {
  problems.push(e.message);
  if (page) await page.screenshot({ path: path.join(outDir, "failure.png") }).catch(() => {});
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
if (problems.length) {
  console.log("web: " + problems.join("; "));
  process.exit(1);
}
console.log("web: level 1 won with touch, 10 coins paid, level 2 kept across a reload");
