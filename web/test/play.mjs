// The browser build's end-to-end test (make test-web): serves build/web on 127.0.0.1, opens it in
// headless Chromium like a phone, plays the first battle with touches from a game script, reloads
// and checks that the play count came back from the browser's storage.
//   node web/test/play.mjs [--site build/web] [--script web/test/first_battle.jsonl] [--out build/web-test]
import fs from "node:fs";
import path from "node:path";
import { serve } from "./serve.mjs";
import { openBrowser, waitForGame } from "./browser.mjs";
import { loadScript, ScriptDriver } from "./script_driver.mjs";

const here = path.dirname(new URL(import.meta.url).pathname);
const arg = (name, fallback) => {
  const i = process.argv.indexOf(`--${name}`);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const site = arg("site", "build/web");
const scriptFile = arg("script", path.join(here, "first_battle.jsonl"));
const out = arg("out", "build/web-test");
fs.mkdirSync(out, { recursive: true });

let passed = 0, failed = 0;
function check(ok, what, detail = "") {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? "ok" : "FAILED"}: ${what}${detail ? ` (${detail})` : ""}`);
  return ok;
}

const steps = loadScript(scriptFile);
const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await openBrowser();
const { page } = browser;
const errors = [], logLines = [];
page.on("pageerror", (e) => errors.push(e.message));
page.on("crash", () => errors.push("the page crashed"));
page.on("console", (m) => {
  logLines.push(m.text());
  if (m.type() === "error") errors.push(m.text());
});
const pref = (key) => page.evaluate((k) => Module.ccall("sb_web_pref_int", "number", ["string", "number"], [k, -1]), key);
const storageIdle = () => page.waitForFunction(() => Module.sbStorageIdle(), null, { timeout: 10000, polling: 50 });

try {
  await page.goto(url);
  const timing = await waitForGame(page);
  check(true, "the page loads and draws the game", `first frame after ${Math.round(timing.firstFrameMs)} ms`);
  check((await page.evaluate(() => Module.sbStorageProblem())) === null, "the browser's storage opened");

  const driver = new ScriptDriver(page, { screenshotDir: out });
  let played = true;
  try {
    await driver.run(steps);
  } catch (e) {
    played = false;
    check(false, `the script ${path.basename(scriptFile)} plays through`, e.message);
  }
  if (played) check(true, `the script ${path.basename(scriptFile)} plays through`, `${steps.length} steps`);
  check(logLines.some((l) => l.includes("[audio] SDL_mixer:") && l.includes("first touch")),
        "the first touch starts the sound device");
  check(fs.existsSync(path.join(out, "battle.png")), "a screenshot of the battle", path.join(out, "battle.png"));

  await storageIdle();
  const before = await pref("playCount");
  check(before >= 1, "the first run counts one play", `playCount ${before}`);

  await page.reload();
  await waitForGame(page);
  // The game counts every start-up: the stored count plus this run. A count that was lost would
  // start again from 1.
  const counted = await page.waitForFunction((n) => Module.ccall("sb_web_pref_int", "number", ["string", "number"],
                                                                 ["playCount", -1]) >= n,
                                             before + 1, { timeout: 60000, polling: 100 }).then(() => true, () => false);
  const after = await pref("playCount");
  check(counted && after === before + 1, "after a reload the saved play count is back and counts on",
        `playCount ${before} -> ${after}`);

  // A phone turned or a window resized: the canvas (and the game's screen) follow.
  await page.setViewportSize({ width: 360, height: 640 });
  const resized = await page.waitForFunction(() => document.getElementById("canvas").width === 360 &&
                                                   document.getElementById("canvas").height === 640,
                                             null, { timeout: 10000, polling: 100 }).then(() => true, () => false);
  const size = await page.evaluate(() => `${document.getElementById("canvas").width}x${document.getElementById("canvas").height}`);
  check(resized, "the canvas follows the window to 360x640", size);

  // A window without storage (as in some private modes): the game runs, and says so once.
  const noStore = await browser.context.newPage();
  await noStore.addInitScript(() => Object.defineProperty(window, "indexedDB", { get() { throw new Error("denied"); } }));
  await noStore.goto(url);
  await waitForGame(noStore);
  const notice = await noStore.evaluate(() => ({ shown: !document.getElementById("notice").hidden,
                                                 text: document.getElementById("notice-text").textContent,
                                                 problem: Module.sbStorageProblem() }));
  check(notice.shown && /not be saved/.test(notice.text) && notice.problem !== null,
        "without storage the game runs and the page says progress is not saved", notice.text);
  await noStore.close();

  // A browser without WebGL 2: a plain message, and the game is not even downloaded.
  const noGl = await browser.context.newPage();
  await noGl.addInitScript(() => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) { return kind === "webgl2" ? null : get.call(this, kind, ...rest); };
  });
  const asked = [];
  noGl.on("request", (r) => asked.push(r.url()));
  await noGl.goto(url);
  await noGl.waitForTimeout(500);
  const text = await noGl.evaluate(() => document.getElementById("problem").hidden ? "" : document.getElementById("problem-text").textContent);
  check(/WebGL 2/.test(text) && !asked.some((u) => u.endsWith(".wasm")), "without WebGL 2 the page says so and loads nothing", text);
  await noGl.close();
} catch (e) {
  check(false, "the page test ran to its end", e.message);
  if (process.env.SB_WEB_DEBUG) console.log(e.stack);
} finally {
  fs.writeFileSync(path.join(out, "console.log"), logLines.join("\n") + "\n");
  check(errors.length === 0, "no errors on the page", errors.slice(0, 3).join(" | "));
  await browser.close();
  server.close();
}
console.log(`web test: console in ${path.join(out, "console.log")}, screenshots in ${out}/`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
