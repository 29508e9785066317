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
  /// Waits for one key with no prompt of its own (returns at once when
  /// none can come).
  virtual void waitKey() = 0;

  /// A place on the screen: column 1..80, row 1..25.
  struct Place {
    int col, row;
  };
  /// Where the cursor stands.
  virtual Place where() const = 0;
  /// Moves the cursor, for a trace drawn at a fixed place of the screen.
  virtual void moveTo(Place p) = 0;
};

}  // namespace engine
