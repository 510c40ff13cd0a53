// Screen declarations make their spec when it is first read: registering one makes nothing, the
// first screen of the class makes the spec once, and every later screen and reader shares it.

#include "ScreenKit.h"
#include "ScreenTable.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <memory>
#include <utility>
#include <vector>

namespace {
int g_kitProbeSpecsMade = 0;
int g_heldProbeSpecsMade = 0;

TScreenSpec KitProbeSpec() {
  ++g_kitProbeSpecsMade;
  // No captions and no deletion list: the printed listings, which read every declaration's
  // captions, find nothing of the probe's.
  return {.caption = "Probe – Made on use",
          .help = 4711,
          .texts = {"<T1>Was the spec made once?<T0>"},
          .controls = {Amount(73, ""), TextEntry(39, "", 100)}};
}

class KitDeclarationFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    UnregisterScreenClass(QStringLiteral("TKitProbeLazy"));
    UnregisterScreenClass(QStringLiteral("TKitProbeMade"));
    UnregisterScreenClass(QStringLiteral("TKitProbeHeld"));
  }
};

TEST_F(KitDeclarationFixture, ALazyDeclarationMakesItsSpecOnceWhenFirstRead) {
  g_kitProbeSpecsMade = 0;
  const TKitDeclaration* d = DeclareKitScreenLazily(
      QStringLiteral("TKitProbeLazy"), TKitKind::YesNo, KitProbeSpec,
      [](const TKitDeclaration& decl, QWidget* owner) -> TKitScreen* { return new TKitScreen(decl, owner); });
  EXPECT_EQ(g_kitProbeSpecsMade, 0);  // declared and registered, nothing made yet
  EXPECT_TRUE(IsScreenClassRegistered(QStringLiteral("TKitProbeLazy")));
  EXPECT_EQ(d->className, QStringLiteral("TKitProbeLazy"));
  EXPECT_EQ(d->kind, TKitKind::YesNo);
  EXPECT_EQ(&KitDeclarations().back(), d);

  QWidget owner;
  std::unique_ptr<TChildForm> first(CreateScreenByClassName(QStringLiteral("TKitProbeLazy"), &owner));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(g_kitProbeSpecsMade, 1);
  auto* screen = static_cast<TKitScreen*>(first.get());
  EXPECT_EQ(screen->windowTitle(), QStringLiteral("Probe – Made on use"));
  EXPECT_EQ(screen->HelpContext, 4711);
  EXPECT_EQ(screen->GetScreenName(), QStringLiteral("TKitProbeLazy"));
  EXPECT_NE(screen->EditFor(73), nullptr);
  EXPECT_NE(screen->EditFor(39), nullptr);
  EXPECT_TRUE(screen->ShowYesButton);

  std::unique_ptr<TChildForm> second(CreateScreenByClassName(QStringLiteral("TKitProbeLazy"), &owner));
  EXPECT_EQ(&static_cast<TKitScreen*>(second.get())->Spec(), &d->Spec());
  EXPECT_EQ(d->Spec().help, 4711);
  EXPECT_EQ(g_kitProbeSpecsMade, 1);
}

// A maker may hold what its declaring code gave it (a helper's rows and help); it still runs once,
// when the declaration's TScreenSpec is first read.
TEST_F(KitDeclarationFixture, AMakerHoldingItsArgumentsMakesTheSpecOnceWhenFirstRead) {
  g_heldProbeSpecsMade = 0;
  std::vector<TKitControl> rows = {Amount(73, "Held"), TextEntry(39, "", 100)};
  const TKitDeclaration* d = DeclareKitScreenLazily(
      QStringLiteral("TKitProbeHeld"), TKitKind::Entry,
      [help = 4712, rows = std::move(rows)] {
        ++g_heldProbeSpecsMade;
        return TScreenSpec{.caption = "Probe – Held", .help = help, .controls = rows};
      },
      [](const TKitDeclaration& decl, QWidget* owner) -> TKitScreen* { return new TKitScreen(decl, owner); });
  EXPECT_EQ(g_heldProbeSpecsMade, 0);

  QWidget owner;
  std::unique_ptr<TChildForm> first(CreateScreenByClassName(QStringLiteral("TKitProbeHeld"), &owner));
  ASSERT_NE(first, nullptr);
  std::unique_ptr<TChildForm> second(CreateScreenByClassName(QStringLiteral("TKitProbeHeld"), &owner));
  EXPECT_EQ(g_heldProbeSpecsMade, 1);
  EXPECT_EQ(first->windowTitle(), QStringLiteral("Probe – Held"));
  EXPECT_EQ(first->HelpContext, 4712);
  EXPECT_EQ(&static_cast<TKitScreen*>(second.get())->Spec(), &d->Spec());
  EXPECT_NE(static_cast<TKitScreen*>(second.get())->EditFor(73), nullptr);
  EXPECT_NE(static_cast<TKitScreen*>(second.get())->EditFor(39), nullptr);
}

TEST_F(KitDeclarationFixture, ADeclarationGivenItsSpecHoldsItAsMade) {
  const TKitDeclaration* d = DeclareKitScreen(
      "TKitProbeMade", TKitKind::Information, TScreenSpec{.caption = "Made at once", .help = 12, .showBack = false},
      [](const TKitDeclaration& decl, QWidget* owner) -> TKitScreen* { return new TKitScreen(decl, owner); });
  EXPECT_EQ(d->className, QStringLiteral("TKitProbeMade"));
  EXPECT_STREQ(d->Spec().caption, "Made at once");
  QWidget owner;
  std::unique_ptr<TChildForm> screen(CreateScreenByClassName(QStringLiteral("TKitProbeMade"), &owner));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->HelpContext, 12);
  EXPECT_FALSE(screen->ShowPrevButton);
  EXPECT_TRUE(screen->ShowNextButton);
}
}  // namespace
