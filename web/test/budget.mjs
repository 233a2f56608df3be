// The browser build's budgets, printed by make web: the download size of the code (gzip, as a
// server sends it) and, measured in headless Chromium, the time from the start of the page load to
// the first frame and to the first battle frame. One "BUDGET <name> <measured> <limit> <ok|over>"
// line each; a budget that cannot be measured says "n/a" and why.
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { serve } from "./serve.mjs";

const i = process.argv.indexOf("--site");
const site = i > 0 ? process.argv[i + 1] : "build/web";
const line = (name, measured, limit, unit) =>
  console.log(`BUDGET ${name} ${measured === null ? "n/a" : measured.toFixed(2)} ${limit} ${measured === null ? "n/a" : measured <= limit ? "ok" : "over"}${unit ? ` (${unit})` : ""}`);

const mb = (n) => n / (1024 * 1024);
const wasm = fs.readFileSync(path.join(site, "slingbrawl.wasm"));
const data = fs.statSync(path.join(site, "slingbrawl.data")).size;
const gz = zlib.gzipSync(wasm, { level: 9 }).length;
console.log(`web: slingbrawl.wasm ${mb(wasm.length).toFixed(2)} MB (${mb(gz).toFixed(2)} MB gzip), slingbrawl.data ${mb(data).toFixed(2)} MB`);
line("web_wasm_gzip_mb", mb(gz), 8, "MB");

let first = null, battle = null;
try {
  const { openBrowser, waitForGame } = await import("./browser.mjs");
  const server = await serve(site, 0);
  const browser = await openBrowser();
  try {
    await browser.page.goto(`http://127.0.0.1:${server.address().port}/`);
    first = (await waitForGame(browser.page)).firstFrameMs / 1000;
    await browser.page.waitForFunction(() => window.sbTiming.firstBattleFrameMs !== null, null, { timeout: 60000, polling: 50 });
    battle = (await browser.page.evaluate(() => window.sbTiming.firstBattleFrameMs)) / 1000;
  } finally {
    await browser.close();
    server.close();
  }
} catch (e) {
  console.log(`web: no browser measurement: ${e.message.split("\n")[0]}`);
}
line("web_first_frame_s", first, 3, "s from page load, headless Chromium, software WebGL");
line("web_first_battle_frame_s", battle, 10, "s from page load; the boot and loading screens wait on purpose");
