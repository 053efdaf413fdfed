// The npm modules the browser tests and the linter use come from tests/browser/node_modules,
// which `npm ci` fills from the lock file. Without them, a test says what to run rather
// than failing on a module it cannot find.
import { writeSync } from "node:fs";

export async function need(name) {
  try {
    return await import(name);
  } catch (error) {
    if (error.code !== "ERR_MODULE_NOT_FOUND") throw error;
    // Written at once: a console write to a pipe may still be pending at the exit.
    writeSync(2, `${name} is not in tests/browser/node_modules: run ` +
      "(cd tests/browser && npm ci --no-audit --no-fund), or scripts/install-deps.sh as root\n");
    process.exit(1);
  }
}
