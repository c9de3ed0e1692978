/*
 * Checks the messenger that calls listeners by event name, where the listeners of an event must
 * share one signature. The listeners here append to one shared list, calls, so a case can read
 * back who ran, in what order and with which arguments. Refused operations arrive as exceptions
 * and are checked by type or by message. The base fixture empties the event table and resets the
 * default mode, which lets the cases reuse the event name E.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/core/messenger.h"
#include "kit_fixture.h"

namespace {
// Global because the listeners are plain functions with no state of their own; the fixture clears
// it before each case.
std::vector<std::string> calls;
void First() { calls.push_back("first"); }
void Second() { calls.push_back("second"); }
void WithInt(int v) { calls.push_back("int " + std::to_string(v)); }
bool Yes() { return true; }
bool No() { return false; }

// Supplies member functions as listeners. A delegate is bound to the object's address, so a Page
// has to outlive the broadcasts that reach it.
struct Page {
  std::string name;
  void Update() { calls.push_back(name); }
  // The float is cut to a whole number: a page named a, called with 1, "x" and 2.f, records
  // "a1x2".
  void Three(int a, std::string b, float c) { calls.push_back(name + std::to_string(a) + b + std::to_string(int(c))); }
};

using Listeners = MessengerInternal::ListenerException;
using Broadcasts = MessengerInternal::BroadcastException;

// Takes a plain function pointer, so only lambdas without captures fit. It returns an empty text
// when nothing is thrown, which then fails the comparison with an expected message.
std::string ThrownBy(void (*action)()) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}
}  // namespace

class MessengerTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    calls.clear();
  }
};

TEST_F(MessengerTest, BroadcastWithoutListenersDependsOnTheMode) {
  // The fixture's default mode allows a broadcast that nobody hears.
  EXPECT_NO_THROW(Messenger<>::Broadcast("Nobody"));
  // A mode passed with the call applies to that broadcast alone and overrides the default.
  EXPECT_EQ(ThrownBy([] { Messenger<>::Broadcast("Nobody", REQUIRE_LISTENER); }),
            "Broadcasting message Nobody but no listener found.");
  MessengerInternal::DEFAULT_MODE = REQUIRE_LISTENER;
  EXPECT_THROW(Messenger<int>::Broadcast("Nobody", 1), Broadcasts);
}

TEST_F(MessengerTest, ListenersRunInOrderOfAddingAndTwiceWhenAddedTwice) {
  Messenger<>::AddListener("E", &First);
  Messenger<>::AddListener("E", &Second);
  Messenger<>::AddListener("E", &First);
  Messenger<>::Broadcast("E");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));

  // Removing takes the last occurrence away.
  calls.clear();
  Messenger<>::RemoveListener("E", &First);
  Messenger<>::Broadcast("E");
  // Had the first occurrence been removed instead, the order would be second, first.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MessengerTest, InconsistentSignatureIsRefusedAndTheFirstListenerStays) {
  Messenger<>::AddListener("E", &First);
  const std::string message = ThrownBy([] { Messenger<int>::AddListener("E", &WithInt); });
  // Only the fixed parts of the message are compared, its start and the words between the two type
  // names, because the spelling of those names is left open.
  EXPECT_EQ(message.rfind("Attempting to add listener with inconsistent signature for event type E. Current listeners "
                          "have type ",
                          0),
            0u)
      << message;
  EXPECT_NE(message.find(" and listener being added has type "), std::string::npos);
  // The refused add left the event untouched, so the original listener still answers.
  Messenger<>::Broadcast("E");
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EXPECT_THROW(Messenger<int>::Broadcast("E", 3), Broadcasts);
  EXPECT_EQ(ThrownBy([] { Messenger<int>::Broadcast("E", 3); }),
            "Broadcasting message E but listeners have a different signature than the broadcaster.");
}

TEST_F(MessengerTest, RemovingTheOnlyListenerForgetsTheEvent) {
  Messenger<>::AddListener("E", &First);
  // The event is known here, so the refusal concerns the signature; the listener in place is not
  // removed.
  EXPECT_THROW(Messenger<int>::RemoveListener("E", &WithInt), Listeners);
  EXPECT_NE(ThrownBy([] { Messenger<int>::RemoveListener("E", &WithInt); })
                .find("Attempting to remove listener with inconsistent signature for event type E."),
            std::string::npos);
  // Taking the last listener away erases the event's entry. The same removal again therefore fails
  // with the message for an unknown event, not the one about signatures.
  Messenger<>::RemoveListener("E", &First);
  EXPECT_FALSE(MessengerInternal::eventTable.contains("E"));
  EXPECT_EQ(ThrownBy([] { Messenger<>::RemoveListener("E", &First); }),
            "Attempting to remove listener for type E but Messenger doesn't know about this event type.");
}

TEST_F(MessengerTest, MemberDelegatesAreRemovedByTheSameObjectAndMethod) {
  Page a{"a"}, b{"b"};
  Messenger<>::AddListener("E", Callback<>::Bind<&Page::Update>(&a));
  Messenger<>::AddListener("E", Callback<>::Bind<&Page::Update>(&b));
  // This is a newly built delegate, not the one that was added. Delegates match by object and
  // method, so the listener of b, bound to the same method, stays.
  Messenger<>::RemoveListener("E", Callback<>::Bind<&Page::Update>(&a));
  Messenger<>::Broadcast("E");
  EXPECT_EQ(calls, std::vector<std::string>{"b"});
}

TEST_F(MessengerTest, ThreeArgumentsReachEveryListener) {
  Page a{"a"};
  Messenger<int, std::string, float>::AddListener("E", Callback<int, std::string, float>::Bind<&Page::Three>(&a));
  Messenger<int, std::string, float>::Broadcast("E", 1, "x", 2.f);
  EXPECT_EQ(calls, std::vector<std::string>{"a1x2"});
}

namespace {
// Changes the listener list of E while E is being broadcast.
void AddsAndRemoves() {
  calls.push_back("adder");
  Messenger<>::AddListener("E", &Second);
  Messenger<>::RemoveListener("E", &First);
}
}  // namespace

// The broadcast works on the list as it stood at its start, adder then First. First still runs
// although the adder has just removed it, and Second, added in the same moment, does not.
TEST_F(MessengerTest, ListenersChangedDuringABroadcastWaitForTheNextOne) {
  Messenger<>::AddListener("E", &AddsAndRemoves);
  Messenger<>::AddListener("E", &First);
  Messenger<>::Broadcast("E");
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "first"}));
  calls.clear();
  // With the adder gone the next broadcast changes nothing itself and shows the list the first one
  // left: Second alone.
  Messenger<>::RemoveListener("E", &AddsAndRemoves);
  Messenger<>::Broadcast("E");
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(MessengerTest, ResultsAreCollectedInOrder) {
  Messenger<>::AddListener("Ask", &Yes);
  Messenger<>::AddListener("Ask", &No);
  std::vector<bool> answers;
  // The handler receives each listener's return value in turn, here true from Yes and then false
  // from No.
  Messenger<>::Broadcast<bool>("Ask", [&](bool r) { answers.push_back(r); });
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  // Listeners with a result are not callbacks without one.
  EXPECT_THROW(Messenger<>::Broadcast("Ask"), Broadcasts);
  // The return type is part of the signature, so a listener without a result cannot join this
  // event even though its argument list is the same.
  EXPECT_THROW(Messenger<>::AddListener("Ask", &First), Listeners);
}

// The exception passes through Broadcast to the caller, and First, next in the list, is not
// reached.
TEST_F(MessengerTest, AListenerExceptionEndsTheBroadcast) {
  // The unary plus turns the lambda into a plain function pointer, the same kind of listener as
  // &First.
  Messenger<>::AddListener("E", +[] { throw std::runtime_error("boom"); });
  Messenger<>::AddListener("E", &First);
  EXPECT_THROW(Messenger<>::Broadcast("E"), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}
