// A renderer on an offscreen GL context of 90x160 pixels, plugged into the engine; skips the test on a
// machine where no GL context can be made. Torn down renderer first, before its context.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "helpers/GlDriverLeaks.h"

class OffscreenRendererTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 90, kHeight = 160;

  void SetUp() override {
    engine::Engine::Get().Reset();
    platform_ = engine::SdlPlatform::CreateOffscreen({kWidth, kHeight});
    if (!platform_) GTEST_SKIP() << "no GL context can be created on this machine (SDL offscreen driver)";
    engine::Engine::Get().SetPlatform(platform_.get());
    renderer_ = engine::Renderer::Create();
    ASSERT_TRUE(renderer_);
    engine::Material::ClearCache();
  }
  void TearDown() override {
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetRenderer(nullptr);
    renderer_.reset();  // before its context
    engine::Engine::Get().SetPlatform(nullptr);
    platform_.reset();
  }

  testing_support::IgnoreGlDriverLeaks driverLeaks_;  // outlives the context below
  std::unique_ptr<engine::SdlPlatform> platform_;
  std::unique_ptr<engine::Renderer> renderer_;
};
