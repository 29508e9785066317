// The console as the engine's monitor screen.
#pragma once
#include <string_view>

#include "console/terminal.h"
#include "engine/monitor.h"

namespace engine_front {

class TerminalMonitor final : public engine::Monitor {
 public:
  explicit TerminalMonitor(console::Terminal& term) : term_(term) {}

  /// Writes the bytes with a CR before every "\n" (the console's line feed
  /// keeps the column), then flushes.
  void draw(std::string_view bytes) override;
  void clear() override;
  /// console::pressAnyKey.
  void pause() override;
  void waitKey() override;
  Place where() const override;
  void moveTo(Place p) override;

 private:
  console::Terminal& term_;
};

}  // namespace engine_front
