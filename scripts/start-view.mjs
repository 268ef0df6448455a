// Writes the page's module of the program's first state: runs the built program's start in Node
// with a host that keeps nothing, and writes a module whose default export is { sync, menu }: the
// first state it sends and its menu, as text. The page shows them at once on a first visit while
// the program itself loads. Anything that goes wrong writes `null`, and the page waits for the
// program as before.
//
// Usage: node start-view.mjs GLUE.js PROGRAM.wasm OUT.js
import { readFileSync, writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const [glue, wasm, out] = process.argv.slice(2);
let view = null;
try {
  const { default: createVelorin } = await import(pathToFileURL(glue).href);
  let first = null;
  const none = () => {};
  const host = {
    nextEvent: () => new Promise(none),  // the start ends where the program waits for an event
    sync(payload) { if (first === null) first = payload; },
    settingGet: () => 0,
    settingSet: () => 0,
    recordLoad: () => 0,
    recordAppend: none, recordMarkSent: none, guide: none, help: none, print: none,
    messageBox: none, fetch: none, download: none, printHtml: none, scriptDone: none,
  };
  const module = await createVelorin({ host, noInitialRun: true, wasmBinary: readFileSync(wasm),
    print: none, printErr: (t) => process.stderr.write(`${t}\n`) });
  try { module.callMain([]); } catch (e) { if (e !== 'unwind') throw e; }
  // The start lets the event loop run between its parts: its first state comes after them.
  for (let i = 0; i < 100 && first === null; ++i) await new Promise((r) => setTimeout(r, 0));
  if (first !== null) view = { sync: first, menu: module.UTF8ToString(module._velorin_menu()) };
} catch (e) {
  process.stderr.write(`start-view: the program's first state is not written: ${e}\n`);
}
writeFileSync(out, `export default ${JSON.stringify(view)};\n`);
process.exit(0);
