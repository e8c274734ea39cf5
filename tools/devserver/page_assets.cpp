#include "devserver/page_assets.h"

namespace zintara::devserver {

// Dark navy ground, rounded cards, and the game's accents: ball blue for
// scores, pick-up green for the player's own row, orange for the call to
// action, brick orange-to-red for the top ranks. Buttons are raised blocks
// like the game's menu buttons: a dark wall under a face that sinks when
// pressed.
const char kPageStyle[] = R"css(
:root {
  --navy: #0f1a2e; --card: #1a2844; --card-edge: #26385c; --wall: #070d18;
  --text: #eef2f8; --muted: #93a3bf;
  --ball: #5aa7f3; --pickup: #54ed7b; --orange: #f78411;
  --brick-min: #f39e74; --brick-max: #ff4052;
  color-scheme: dark;
}
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; }
body {
  margin: 0; min-height: 100vh; background: var(--navy); color: var(--text);
  font-family: "NanumSquareRound", "Lato", "Noto Sans CJK KR", "NanumGothic", sans-serif;
  font-size: clamp(16px, 4.2vw, 28px); line-height: 1.4;
}
.page { max-width: 720px; margin: 0 auto; padding: 0.9em 0.9em 1.6em; }
.bar { display: flex; align-items: center; justify-content: space-between; gap: 0.6em;
  margin-bottom: 0.8em; }
.bar h1 { margin: 0; font-size: 1.5em; font-weight: 800; letter-spacing: 0.02em; }
button, .tab {
  font: inherit; font-weight: 700; color: var(--text); background: var(--card-edge);
  border: 0; border-radius: 0.6em; padding: 0.55em 1em; min-height: 44px; cursor: pointer;
  box-shadow: 0 0.25em 0 var(--wall); transition: transform 60ms, box-shadow 60ms;
  text-decoration: none; display: inline-flex; align-items: center; justify-content: center;
}
button:active, .tab:active { transform: translateY(0.2em); box-shadow: 0 0.05em 0 var(--wall); }
button.cta { background: var(--orange); color: #1b0e00; }
.tabs { display: flex; gap: 0.5em; margin-bottom: 0.9em; }
.tab { flex: 1; background: var(--card); color: var(--muted); }
.tab.is-active { background: var(--ball); color: #07182b; }
.card { background: var(--card); border: 1px solid var(--card-edge); border-radius: 1em;
  padding: 0.9em 1em; margin-bottom: 0.9em; box-shadow: 0.15em 0.3em 0 rgba(0, 0, 0, 0.35); }
.card h2 { margin: 0 0 0.6em; font-size: 1.05em; color: var(--muted); font-weight: 700; }
.hidden { display: none; }
table { width: 100%; border-collapse: separate; border-spacing: 0 0.35em; }
th { text-align: left; color: var(--muted); font-weight: 600; font-size: 0.8em; padding: 0 0.5em; }
td { padding: 0.45em 0.5em; background: rgba(255, 255, 255, 0.04); }
td:first-child { border-radius: 0.5em 0 0 0.5em; }
td:last-child { border-radius: 0 0.5em 0.5em 0; }
.num { text-align: right; font-variant-numeric: tabular-nums; }
.score { color: var(--ball); font-weight: 800; }
.rank { display: inline-block; min-width: 2em; text-align: center; border-radius: 0.35em;
  padding: 0.05em 0.3em; background: var(--card-edge); font-weight: 800; }
.rank-1 { background: var(--brick-max); color: #fff; }
.rank-2 { background: #fa6f62; color: #fff; }
.rank-3 { background: var(--brick-min); color: #2a1206; }
tr.me td { background: rgba(84, 237, 123, 0.16); }
tr.me td:first-child { box-shadow: inset 0.25em 0 0 var(--pickup); }
.player { overflow-wrap: anywhere; }
.empty { color: var(--muted); margin: 0.3em 0; }
.stats { display: grid; grid-template-columns: 1fr 1fr; gap: 0.7em; }
.stat { background: rgba(255, 255, 255, 0.04); border-radius: 0.7em; padding: 0.6em 0.7em; }
.stat .label { color: var(--muted); font-size: 0.8em; }
.stat .value { font-size: 1.3em; font-weight: 800; color: var(--ball); overflow-wrap: anywhere; }
.stat.wide { grid-column: 1 / -1; }
.stat .value.small { font-size: 1em; color: var(--text); }
.signin p { margin: 0 0 0.8em; }
.signin button { width: 100%; }
.meta { color: var(--muted); font-size: 0.75em; text-align: center; overflow-wrap: anywhere; }
/* A notice fills whatever view the game gives it, square or placed by margins. */
.notice { height: 100vh; display: flex; flex-direction: column; padding: 0.7em;
  font-size: clamp(12px, 4vmin, 26px); }
.notice .bar { margin-bottom: 0.5em; }
.notice .bar h1 { font-size: 1.3em; }
.notice .card { flex: 1; min-height: 0; overflow: auto; display: flex; flex-direction: column;
  justify-content: center; text-align: center; margin-bottom: 0.6em; padding: 0.6em 0.8em; }
.notice .card p { margin: 0; }
.notice button { min-height: 2.4em; padding: 0.4em 0.6em; }
.bricks { display: flex; justify-content: center; gap: 0.3em; margin-bottom: 0.8em; }
.bricks span { width: 2.2em; height: 1.45em; border-radius: 0.2em; display: inline-flex;
  align-items: center; justify-content: center; font-weight: 800; font-size: 0.8em; color: #fff; }
.bricks .ball { width: 1.1em; height: 1.1em; border-radius: 50%; background: var(--ball);
  align-self: center; }
.actions { display: grid; grid-template-columns: 1fr 1fr; gap: 0.6em; }
.actions .cta { grid-column: 1 / -1; }
)css";

// Messages reach the game through the web view's script handler; in an
// ordinary browser they are only logged.
const char kPageScript[] = R"js(
(function () {
  'use strict';
  function send(message) {
    var handlers = window.webkit && window.webkit.messageHandlers;
    var handler = handlers && handlers.zintara;
    if (handler && typeof handler.postMessage === 'function') {
      handler.postMessage(message);
    } else {
      console.log('zintara message (no game handler): ' + message);
    }
  }
  var buttons = document.querySelectorAll('[data-message]');
  for (var i = 0; i < buttons.length; ++i) {
    buttons[i].addEventListener('click', function (event) {
      send(event.currentTarget.getAttribute('data-message'));
    });
  }

  var tabs = document.querySelectorAll('[data-tab]');
  function show(name) {
    var panels = document.querySelectorAll('[data-panel]');
    for (var p = 0; p < panels.length; ++p) {
      panels[p].classList.toggle('hidden', panels[p].getAttribute('data-panel') !== name);
    }
    for (var t = 0; t < tabs.length; ++t) {
      tabs[t].classList.toggle('is-active', tabs[t].getAttribute('data-tab') === name);
    }
  }
  var active = document.querySelector('[data-tab].is-active');
  var initial = active ? active.getAttribute('data-tab') : '';
  function tabOf(href) {
    var match = /[?&]tab=([a-z]+)/.exec(href);
    return match ? match[1] : initial;
  }
  for (var k = 0; k < tabs.length; ++k) {
    tabs[k].addEventListener('click', function (event) {
      event.preventDefault();
      var href = event.currentTarget.getAttribute('href');
      history.pushState(null, '', href);
      show(tabOf(href));
    });
  }
  window.addEventListener('popstate', function () { show(tabOf(location.search)); });

  var body = document.body;
  window.addEventListener('load', function () {
    var next = body.getAttribute('data-history-url');
    if (next) {
      history.pushState(null, '', next);
      show(tabOf(next));
    }
    var auto = body.getAttribute('data-auto');
    if (auto) {
      setTimeout(function () { send(auto); }, 300);
    }
  });
})();
)js";

}  // namespace zintara::devserver
