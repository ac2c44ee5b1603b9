// Loading vocabulary plugins in the process: a plugin that fails leaves
// nothing of what it defined; one that loads is in the registry.
#include <string>

#include <gtest/gtest.h>

#include <lodra/Factory.h>
#include <lodra/Plugin.h>

#include "support/TestTags.h"

namespace {

std::string plugin(const char* name) {
  return std::string(LODRA_TEST_PLUGINS) + "/liblodra-test-" + name + ".so";
}

TEST(Plugin, FailingPluginsTakeBackWhatTheyDefined) {
  lodra::VocabularySnapshot guard;
  const std::size_t tags = lodra::tagRegistry().size();
  struct Case {
    const char* library;
    const char* why;
  } cases[] = {
      {"broken-clash", "defines \"button\": tag exists"},
      {"broken-throw", "threw while defining: no colour table"},
      {"broken-status", "its entry point failed (returned 3)"},
      {"broken-nothing", "defines nothing"},
      {"broken-none", "no entry point lodra_plugin_define (LODRA_PLUGIN)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lodra::loadPlugin(plugin(c.library).c_str()), c.why) << c.library;
    EXPECT_EQ(lodra::findFactory("halfDefined"), nullptr) << c.library;
    EXPECT_EQ(lodra::tagRegistry().size(), tags) << c.library;
  }
  // The tag the failed ones took back can be defined afterwards.
  EXPECT_EQ(lodra::loadPlugin(plugin("swatch").c_str()), "");
  EXPECT_NE(lodra::findFactory("swatch"), nullptr);
  auto gui = lodra::test::load(R"(<swatch w="10" h="10" shade="3"/>)");
  EXPECT_TRUE(gui->errors().empty());
  EXPECT_NE(gui->root(), nullptr);
}

}  // namespace
