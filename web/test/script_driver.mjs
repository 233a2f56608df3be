// Plays a game script (the JSON-lines format of the game's --script option) through the page:
// pointer actions become real touches on the canvas, dispatched by the browser as a phone's
// would be; waits read the game's clock and scene through the page's bridge.
import fs from "node:fs";
import path from "node:path";

const ACTIONS = new Set(["down", "move", "up", "tap", "drag", "click", "debug", "wait", "wait_scene", "screenshot", "quit"]);

// Reads and checks the whole script first; throws "file:line: reason" on a bad line.
export function loadScript(file) {
  const steps = [];
  fs.readFileSync(file, "utf8").split("\n").forEach((raw, i) => {
    const line = raw.trim();
    if (!line || line.startsWith("#")) return;
    const where = `${file}:${i + 1}`;
    let step;
    try {
      step = JSON.parse(line);
    } catch (e) {
      throw new Error(`${where}: not JSON (${e.message})`);
    }
    if (typeof step !== "object" || step === null || Array.isArray(step)) throw new Error(`${where}: not an object`);
    if (step.do === "wait_event") throw new Error(`${where}: wait_event is not offered by the page; wait for a scene instead`);
    if (!ACTIONS.has(step.do)) throw new Error(`${where}: unknown action '${step.do}'`);
    const num = (v) => typeof v === "number" && Number.isFinite(v);
    const point = (p) => Array.isArray(p) && p.length === 2 && p.every(num);
    if (["down", "move", "up", "tap"].includes(step.do) && !(num(step.x) && num(step.y))) throw new Error(`${where}: ${step.do} needs x and y`);
    if (step.do === "drag" && !(point(step.from) && point(step.to))) throw new Error(`${where}: drag needs from and to`);
    if (step.do === "click" && typeof step.path !== "string") throw new Error(`${where}: click needs a path`);
    if (step.do === "debug" && typeof step.action !== "string") throw new Error(`${where}: debug needs an action`);
    if (step.do === "wait" && !num(step.seconds)) throw new Error(`${where}: wait needs seconds`);
    if (step.do === "wait_scene" && typeof step.name !== "string") throw new Error(`${where}: wait_scene needs a name`);
    if (step.do === "screenshot" && typeof step.file !== "string") throw new Error(`${where}: screenshot needs a file`);
    if (step.at !== undefined && !num(step.at)) throw new Error(`${where}: at must be a number`);
    steps.push({ ...step, line: i + 1, where });
  });
  return steps;
}

export class ScriptDriver {
  // `limitSeconds` bounds the whole script in wall-clock time: game time stands still while the
  // game is paused, and a wait must not turn into a hang.
  constructor(page, { screenshotDir = ".", log = () => {}, limitSeconds = 300 } = {}) {
    this.page = page;
    this.limitSeconds = limitSeconds;
    this.deadline = Infinity;
    this.screenshotDir = screenshotDir;
    this.log = log;
    this.cdp = null;
  }

  async gameTime() { return this.page.evaluate(() => Module._sb_web_time()); }
  async scene() { return this.page.evaluate(() => Module.UTF8ToString(Module._sb_web_scene())); }
  async nextFrame() {
    if (Date.now() > this.deadline) throw new Error(`the script took more than ${this.limitSeconds} s`);
    await this.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  }

  // Game time passes only while the game runs; a wait that outlives its timeout in game time fails.
  async waitGame(seconds) {
    const until = (await this.gameTime()) + seconds;
    while ((await this.gameTime()) < until) await this.nextFrame();
  }

  // Viewport units (y up, as the game's pointer has them) to page pixels on the canvas.
  async toPage(x, y) {
    const r = await this.page.evaluate(() => {
      const b = document.getElementById("canvas").getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    return { x: r.left + x * r.width, y: r.top + (1 - y) * r.height };
  }

  async touch(type, x, y) {
    if (!this.cdp) this.cdp = await this.page.context().newCDPSession(this.page);
    const points = type === "touchEnd" ? [] : [{ ...(await this.toPage(x, y)), id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  }

  async run(steps) {
    this.deadline = Date.now() + this.limitSeconds * 1000;
    for (const s of steps) {
      if (s.at !== undefined) while ((await this.gameTime()) < s.at) await this.nextFrame();
      this.log(`${s.where}: ${s.do}`);
      await this.step(s);
      if (s.do === "quit") return;
    }
  }

  async step(s) {
    switch (s.do) {
      case "down": return this.touch("touchStart", s.x, s.y);
      case "move": return this.touch("touchMove", s.x, s.y);
      case "up": return this.touch("touchEnd", s.x, s.y);
      case "tap":
        await this.touch("touchStart", s.x, s.y);
        await this.nextFrame();
        return this.touch("touchEnd", s.x, s.y);
      case "drag": {
        const hold = typeof s.hold === "number" ? s.hold : 0.3;
        const [fx, fy] = s.from, [tx, ty] = s.to;
        await this.touch("touchStart", fx, fy);
        await this.nextFrame();
        const start = await this.gameTime();
        for (;;) {
          const k = Math.min(1, hold > 0 ? ((await this.gameTime()) - start) / hold : 1);
          await this.touch("touchMove", fx + (tx - fx) * k, fy + (ty - fy) * k);
          if (k >= 1) break;
          await this.nextFrame();
        }
        await this.nextFrame();
        return this.touch("touchEnd", tx, ty);
      }
      case "click": {
        const at = await this.page.evaluate((p) => Module.ccall("sb_web_locate", "string", ["string"], [p]), s.path);
        if (at.startsWith("!")) throw new Error(`${s.where}: cannot click '${s.path}': ${at.slice(1)}`);
        const [x, y] = at.split(" ").map(Number);
        return this.step({ ...s, do: "tap", x, y });
      }
      case "debug": {
        const why = await this.page.evaluate(([a, v]) => Module.ccall("sb_web_debug", "string", ["string", "string"], [a, v]),
                                             [s.action, JSON.stringify(s.value ?? null)]);
        if (why) throw new Error(`${s.where}: debug '${s.action}' refused: ${why}`);
        return;
      }
      case "wait": return this.waitGame(s.seconds);
      case "wait_scene": {
        const deadline = (await this.gameTime()) + (typeof s.timeout === "number" ? s.timeout : 60);
        while ((await this.scene()) !== s.name) {
          if ((await this.gameTime()) > deadline) throw new Error(`${s.where}: scene '${s.name}' did not come (still '${await this.scene()}')`);
          await this.nextFrame();
        }
        return;
      }
      case "screenshot": return this.page.screenshot({ path: path.resolve(this.screenshotDir, s.file) });
      case "quit": return;
    }
  }
}
