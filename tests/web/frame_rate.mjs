// Measures the browser build's frame rate on a level (by default 148) in headless Chromium
// with SwiftShader, while a car moves; prints it. A measurement, not a test.
//
//   node frame_rate.mjs SITE_DIR [LEVEL] [WIDTHxHEIGHT]
import http from "node:http";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [siteArg, level = "148", size = "720x1280"] = process.argv.slice(2);
const site = path.resolve(siteArg);
const [width, height] = size.split("x").map(Number);
const server = http.createServer((req, res) => {
  const name = new URL(req.url, "http://x").pathname;
  const file = path.join(site, path.normalize(name === "/" ? "/index.html" : name));
  if (!file.startsWith(path.resolve(site)) || !fs.existsSync(file)) return res.writeHead(404).end();
  res.writeHead(200, { "Content-Type": file.endsWith(".wasm") ? "application/wasm" : file.endsWith(".js") ? "text/javascript" : "text/html" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "unpark-fps-"));
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking", "--no-first-run"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: "new", args, userDataDir: profile });
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
try {
  const page = await browser.newPage();
  page.on("console", (m) => process.env.VERBOSE && console.log("page: " + m.text()));
  page.on("pageerror", (e) => console.log("page error: " + e.message));
  await page.setViewport({ width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const state = () => page.evaluate(() => (window.Module && Module.calledRun ? Module.unparkState() : null)).catch(() => null);
  const until = async (test, ms) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
      const s = await state();
      if (s && test(s)) return s;
    }
    return null;
  };
  await page.goto(url, { waitUntil: "load" });
  if (!(await until((s) => s.cars.length > 0, 20000))) throw new Error("the game did not start: " + page.url());
  // The stored level counters point at the level wanted; the next start opens it.
  await page.evaluate((id) => {
    const prefs = JSON.parse(Module.FS.readFile("/data/prefs.json", { encoding: "utf8" }));
    for (const k of ["settings_CurrentLevelID", "settings_ActualLevelID"]) prefs[k] = { int: id };
    Module.FS.writeFile("/data/prefs.json", JSON.stringify(prefs));
    Module.unparkSync();
    return Module.FS.readdir("/data").join(" ") + " :: " + JSON.stringify(prefs);
  }, Number(level) - 1).then((t) => process.env.VERBOSE && console.log(t));
  await page.waitForFunction(() => Module.unparkSynced(), { timeout: 10000 });
  await page.reload({ waitUntil: "load" });
  const s = await until((st) => st.cars.length > 0 && st.cars.every((c) => !c.moving), 30000);
  if (!s) throw new Error("the level did not start");
  await sleep(1500);
  // Frames counted by the page while cars are swiped one after another.
  await page.evaluate(() => { window.__frames = 0; const f = () => { window.__frames++; requestAnimationFrame(f); }; requestAnimationFrame(f); });
  const t0 = Date.now();
  for (const car of s.cars.slice(0, 6)) {
    const [x, y] = [car.screen[0], height - car.screen[1]];
    for (const [dx, dy] of [[0, -90], [90, 0], [0, 90], [-90, 0]]) {
      await page.touchscreen.touchStart(x, y);
      for (let i = 1; i <= 4; i++) { await sleep(20); await page.touchscreen.touchMove(x + dx * i / 4, y + dy * i / 4); }
      await page.touchscreen.touchEnd();
      await sleep(400);
    }
  }
  const seconds = (Date.now() - t0) / 1000;
  const frames = await page.evaluate(() => window.__frames);
  const after = await state();
  console.log(`web: level ${after.CurrentLevelId + 1} at ${width}x${height}: ${(frames / seconds).toFixed(1)} frames/s over ${seconds.toFixed(1)} s of swipes`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
