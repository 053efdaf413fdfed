// What ESLint holds the report page's script and the browser tests to (tests/browser/lint.mjs).
import js from "@eslint/js";
import globals from "globals";

export default [
  js.configs.recommended,
  {
    // The page's script: a classic script, in any browser of the last years.
    files: ["synthese/report/assets/*.js"],
    languageOptions: { sourceType: "script", ecmaVersion: 2020, globals: globals.browser },
  },
  {
    // The tests and the page benchmark run in Node.js, and hand functions to the page that run there.
    files: ["tests/browser/*.mjs", "bench/*.mjs"],
    languageOptions: { sourceType: "module", ecmaVersion: 2022, globals: { ...globals.node, ...globals.browser } },
  },
];
