// The screen a program lends the engine in monitor mode: the engine draws
// its traces and waits for its key pauses through it and knows nothing
// else of the console.
#pragma once
#include <string_view>

namespace engine {

class Monitor {
 public:
  virtual ~Monitor() = default;
  /// Draws trace bytes (Big5; "\n" goes on at column 1 of the next row) at
  /// the cursor and makes them visible.
  virtual void draw(std::string_view bytes) = 0;
  /// Clears the screen; the cursor goes to the top left corner.
  virtual void clear() = 0;
  /// The press-any-key pause; returns when a key was read (or none can come).
  virtual void pause() = 0;
};

}  // namespace engine
