#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/offscreen.h"
#include "engine/text/font_service.h"
#include "support/engine_fixture.h"

namespace gm::test {

// An engine whose frames are drawn by the software renderer onto a 540x960 surface.
class RenderFixture : public EngineFixture {
 protected:
  // A picture `w` x `h` SVG pixels of one colour, with an optional left mark in another.
  void WriteSvg(const std::string& name, int w, int h, const std::string& fill, int markWidth = 0,
                const std::string& mark = "#ff0000") {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
                      "\" height=\"" + std::to_string(h) + "\"><rect width=\"" + std::to_string(w) +
                      "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/>";
    if (markWidth > 0) {
      svg += "<rect width=\"" + std::to_string(markWidth) + "\" height=\"" + std::to_string(h) +
             "\" fill=\"" + mark + "\"/>";
    }
    WriteFile(dataDir() / "art" / (name + ".svg"), svg + "</svg>");
  }

  // Loads the scene and draws one frame of it.
  OffscreenTarget& Draw(const std::string& scene) {
    target_.reset();
    Start();
    engine().LoadSceneNow(scene);
    Frames(1);
    return Redraw();
  }
  // Texts are drawn only with fonts.
  void UseFonts() { fonts_ = FontService::Create(fontLog_); }
  OffscreenTarget& Redraw() {
    if (!target_) target_ = std::make_unique<OffscreenTarget>(engine(), fonts_.get());
    target_->Draw();
    return *target_;
  }
  // 0xRRGGBB at x, y from the top left.
  Uint32 Rgb(int x, int y) { return target_->Pixel(x, y) & 0xFFFFFF; }

  void TearDown() override {
    target_.reset();
    fonts_.reset();
    EngineFixture::TearDown();
  }

 private:
  Log fontLog_;
  std::unique_ptr<FontService> fonts_;
  std::unique_ptr<OffscreenTarget> target_;
};

// A camera drawing 30 pixels per world unit with the origin at the screen's centre.
inline constexpr const char* kCameraEntry =
    R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographicSize": 16,
                        "backgroundColor": [0, 0, 0, 1]}]})";

}  // namespace gm::test
