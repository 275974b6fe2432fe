// Linked into every program of the WebAssembly build (--pre-js, cmake/wasm.cmake).
// Under node a program sees the environment of its process, as a native one
// does; emscripten's default is a fixed, made-up environment. (ENV exists
// only in programs that read their environment.)
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  if (typeof ENV === 'object' && typeof process === 'object') {
    Object.assign(ENV, process.env);
  }
});
