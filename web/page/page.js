// The page around the game: checks for WebGL 2, downloads the game with a loading bar, starts it
// on the canvas, resumes its sound on the first touch and tells the player about problems.
(function () {
  "use strict";
  var $ = function (id) { return document.getElementById(id); };
  var canvas = $("canvas");

  function problem(text) {
    $("loading").hidden = true;
    $("problem-text").textContent = text;
    $("problem").hidden = false;
  }

  function notice(text) {
    $("notice-text").textContent = text;
    $("notice").hidden = false;
  }
  $("notice-close").addEventListener("click", function () { $("notice").hidden = true; });

  var probe = document.createElement("canvas");
  if (!probe.getContext("webgl2")) {
    problem("slingbrawl needs WebGL 2, which this browser does not offer (or has turned off). " +
            "A current Chrome, Firefox, Safari or Edge runs it.");
    return;
  }

  // Progress of the two downloads, the code and the assets, as one bar.
  var progress = { wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    var done = progress.wasm[0] + progress.data[0], total = progress.wasm[1] + progress.data[1];
    if (total > 0) $("fill").style.width = Math.min(100, 100 * done / total).toFixed(1) + "%";
    if (total > 0) $("status").textContent = "Loading… " + (done / 1048576).toFixed(1) + " / " + (total / 1048576).toFixed(1) + " MB";
  }

  function fetchWithProgress(url, slot) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ": " + response.status + " " + response.statusText);
      var total = Number(response.headers.get("Content-Length")) || 0;
      progress[slot][1] = total;
      if (!response.body || !total) return response.arrayBuffer();
      var reader = response.body.getReader(), chunks = [], got = 0;
      function pump() {
        return reader.read().then(function (r) {
          if (r.done) {
            var out = new Uint8Array(got), at = 0;
            chunks.forEach(function (c) { out.set(c, at); at += c.length; });
            return out.buffer;
          }
          chunks.push(r.value);
          got += r.value.length;
          progress[slot][0] = Math.min(got, total);
          showProgress();
          return pump();
        });
      }
      return pump();
    });
  }

  var started = false;
  var Module = window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // The file packager reports its download as "... (done/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) { progress.data = [Number(m[1]), Number(m[2])]; showProgress(); }
    },
    sbOnStorageProblem: function (why) {
      notice("Progress will not be saved in this window: " + why + ".");
    },
    onRuntimeInitialized: function () {
      started = true;
      timing.startedMs = performance.now();
      $("loading").hidden = true;
      canvas.focus();
    },
    onAbort: function (what) { problem("slingbrawl stopped: " + what + ". Reload the page to play again."); },
  };
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  canvas.addEventListener("webglcontextlost", function (e) {
    e.preventDefault();
    problem("The graphics device was lost. Reload the page to play again.");
  });

  // The game opens its sound device after the first touch; some browsers also want the context
  // resumed from inside a touch handler.
  function resumeAudio() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  }
  ["pointerdown", "touchend", "keydown"].forEach(function (type) {
    addEventListener(type, resumeAudio, { capture: true, passive: true });
  });

  // What the page's tests and tools read, in ms since the page started loading: the code downloaded,
  // the runtime up (assets unpacked, storage read), the first frame and the first battle frame.
  var timing = window.sbTiming = { codeLoadedMs: null, startedMs: null, firstFrameMs: null, firstBattleFrameMs: null };
  function watchFrames() {
    if (started) {
      if (timing.firstFrameMs === null && Module._sb_web_frame() > 0) timing.firstFrameMs = performance.now();
      if (Module.UTF8ToString(Module._sb_web_scene()) === "GamePlay") {
        timing.firstBattleFrameMs = performance.now();
        return;
      }
    }
    requestAnimationFrame(watchFrames);
  }
  requestAnimationFrame(watchFrames);

  fetchWithProgress("slingbrawl.wasm", "wasm").then(function (bytes) {
    timing.codeLoadedMs = performance.now();
    Module.wasmBinary = bytes;
    var script = document.createElement("script");
    script.src = "slingbrawl.js";
    script.onerror = function () { problem("slingbrawl could not be loaded. Check the connection and reload."); };
    document.body.appendChild(script);
  }).catch(function (e) {
    problem("slingbrawl could not be loaded (" + e.message + "). Check the connection and reload.");
  });
})();
