// Headless Chromium for the page tests: Debian's chromium (or $CHROMIUM), driven by playwright-core,
// with a fresh profile and software WebGL.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch { /* not this one */ }
  }
  throw new Error("no chromium on PATH (scripts/install-web-deps.sh --test installs it, or set CHROMIUM)");
}

// A phone-shaped window. Returns { context, page, close }.
export async function openBrowser({ width = 432, height = 768 } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "slingbrawl-web-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    viewport: { width, height },
    hasTouch: true,
    args: [
      // Software WebGL 2 (there is no GPU here) and no calls home, which this machine refuses.
      "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
      "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--disable-quic", "--autoplay-policy=user-gesture-required",
    ],
  });
  const page = context.pages()[0] || (await context.newPage());
  return {
    context,
    page,
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Waits for the page to draw its first game frame; returns the page's timing record.
export async function waitForGame(page, timeoutMs = 60000) {
  await page.waitForFunction(() => window.sbTiming && window.sbTiming.firstFrameMs !== null, null,
                             { timeout: timeoutMs, polling: 100 });
  return page.evaluate(() => window.sbTiming);
}
