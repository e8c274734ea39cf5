#include "devserver/page_assets.h"

namespace zintara::devserver {

// The game's own look: a light grey field, near-black frames, white floor
// panels and one saturated accent per role (blue highlights and scores,
// pick-up green for the player's own row, orange call to action, brick
// orange-to-red for the top ranks). Buttons are raised blocks like the
// game's menu buttons: a dark wall under a face that sinks onto it when
// pressed. Everything casts the same soft shadow down-right. Fonts are
// named only, never fetched.
const char kPageStyle[] = R"css(
:root {
  --field: #e6e6e6; --floor: #ffffff; --frame: #101010; --text: #101010; --muted: #6b6b6b;
  --line: #e6e6e6; --tile: #f2f2f2;
  --blue: #0a7aff; --ball: #5aa7f3; --pickup: #54ed7b; --pickup-deep: #1fae4a;
  --orange: #f78411; --brick-min: #f39e74; --brick-mid: #fa6f62; --brick-max: #ff4052;
  --edge: 0.11em; --wall: 0.26em; --press: 0.2em;
  --shadow: 0.16em 0.32em 0.4em rgba(16, 16, 16, 0.16);
  color-scheme: light;
}
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; -webkit-tap-highlight-color: transparent; }
body {
  margin: 0; min-height: 100vh; background: var(--field); color: var(--text);
  font-family: "Lato", "NanumSquareRound", sans-serif; font-weight: 400;
  font-size: clamp(16px, 4.2vw, 40px); line-height: 1.4;
}
html:lang(ko) body { font-family: "NanumSquareRound", "Lato", sans-serif; }
.page { max-width: 26em; margin: 0 auto; padding: 0.9em 0.9em 1.6em; }
.bar { display: flex; align-items: center; justify-content: space-between; gap: 0.6em;
  margin-bottom: 0.9em; }
.bar h1 { margin: 0; font-size: 1.6em; font-weight: 900; line-height: 1.15;
  overflow-wrap: anywhere; }
button, .tab {
  font: inherit; font-weight: 700; color: var(--text); background: var(--floor);
  border: var(--edge) solid var(--frame); border-radius: 0.55em; padding: 0.5em 1em;
  min-height: 2.75em; cursor: pointer; text-decoration: none; text-align: center;
  display: inline-flex; align-items: center; justify-content: center; user-select: none;
  margin-bottom: var(--wall); box-shadow: 0 var(--wall) 0 var(--frame), var(--shadow);
  transition: transform 60ms ease-out, box-shadow 60ms ease-out;
}
button:active, .tab:active {
  transform: translateY(var(--press));
  box-shadow: 0 calc(var(--wall) - var(--press)) 0 var(--frame),
    0.08em 0.12em 0.2em rgba(16, 16, 16, 0.16);
}
button:focus-visible, .tab:focus-visible { outline: 0.15em solid var(--blue);
  outline-offset: 0.15em; }
button.cta { background: var(--orange); color: var(--text); }
.tabs { display: flex; gap: 0.6em; margin-bottom: 0.9em; }
.tabs .tab { flex: 1; color: var(--muted); }
/* The chosen tab stays pressed down, lit in the highlight blue. */
.tabs .tab.is-active { background: var(--blue); color: #fff; transform: translateY(var(--press));
  box-shadow: 0 calc(var(--wall) - var(--press)) 0 var(--frame); }
.card { background: var(--floor); border: var(--edge) solid var(--frame); border-radius: 0.8em;
  padding: 0.9em 1em; margin-bottom: 1em; box-shadow: var(--shadow); }
.card h2 { margin: 0 0 0.5em; font-size: 0.85em; color: var(--muted); font-weight: 700;
  letter-spacing: 0.03em; }
.hidden { display: none; }
table { width: 100%; border-collapse: collapse; }
table + table { margin-top: 0.6em; }
th { text-align: left; color: var(--muted); font-weight: 700; font-size: 0.75em;
  padding: 0 0.6em 0.4em; border-bottom: var(--edge) solid var(--frame); }
td { padding: 0.5em 0.6em; border-bottom: 1px solid var(--line); }
tbody tr:last-child td { border-bottom: 0; }
.num { text-align: right; font-variant-numeric: tabular-nums; }
.score { color: var(--blue); font-weight: 900; }
.rank { display: inline-flex; align-items: center; justify-content: center; min-width: 2.1em;
  height: 1.45em; padding: 0 0.3em; border-radius: 0.25em; background: var(--field);
  font-weight: 900; font-size: 0.9em; font-variant-numeric: tabular-nums; }
.rank-1, .rank-2, .rank-3 { color: #fff; box-shadow: 0.06em 0.12em 0.15em rgba(16, 16, 16, 0.2); }
.rank-1 { background: var(--brick-max); }
.rank-2 { background: var(--brick-mid); }
.rank-3 { background: var(--brick-min); }
tr.me td { background: rgba(84, 237, 123, 0.22); }
tr.me td:not(.score) { font-weight: 700; }
tr.me td:first-child { box-shadow: inset 0.25em 0 0 var(--pickup-deep); }
.player { overflow-wrap: anywhere; }
.empty { color: var(--muted); margin: 0.3em 0; font-weight: 400; }
.stats { display: grid; grid-template-columns: 1fr 1fr; gap: 0.6em; }
.stat { background: var(--tile); border-radius: 0.6em; padding: 0.6em 0.75em; min-width: 0; }
.stat .label { color: var(--muted); font-size: 0.8em; font-weight: 700; }
.stat .value { font-size: 1.35em; font-weight: 900; color: var(--blue); overflow-wrap: anywhere;
  font-variant-numeric: tabular-nums; line-height: 1.25; }
.stat.wide { grid-column: 1 / -1; }
.stat.wide .value { font-size: 2em; }
.stat .value.small { font-size: 1em; font-weight: 700; color: var(--text); }
.signin p { margin: 0 0 0.8em; }
.signin button { width: 100%; }
.meta { color: var(--muted); font-size: 0.75em; text-align: center; overflow-wrap: anywhere;
  margin-top: 1.2em; }
/* A notice fills whatever view the game gives it, square or placed by margins. */
.notice { height: 100vh; display: flex; flex-direction: column; padding: 0.9em;
  font-size: clamp(12px, 4vmin, 40px); }
.notice .bar { margin-bottom: 0.6em; }
.notice .bar h1 { font-size: 1.3em; }
.notice .card { flex: 1; min-height: 0; overflow: auto; display: flex; flex-direction: column;
  justify-content: center; text-align: center; margin-bottom: 0.8em; padding: 0.6em 0.8em; }
.notice .card p { margin: 0; }
.notice button { min-height: 2.4em; padding: 0.35em 0.6em; }
.bricks { display: flex; justify-content: center; gap: 0.3em; margin-bottom: 0.9em; }
.bricks span { width: 2.3em; height: 1.5em; border-radius: 0.2em; display: inline-flex;
  align-items: center; justify-content: center; font-weight: 900; font-size: 0.85em; color: #fff;
  box-shadow: 0.06em 0.12em 0.15em rgba(16, 16, 16, 0.2); }
.bricks .ball { width: 1.1em; height: 1.1em; border-radius: 50%; background: var(--ball);
  align-self: center; margin-left: 0.3em; }
.actions { display: grid; grid-template-columns: 1fr 1fr; gap: 0.4em 0.6em; }
.actions .cta { grid-column: 1 / -1; }
.card p > .tab { display: flex; }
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
