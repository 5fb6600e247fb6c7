// CEDAR streamed graphics tests: to come
