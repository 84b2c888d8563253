// The shape of a class: checked names and their pending form, the C++ type checked against the
// parent's, handlers that are free functions, and rows resolved once with the parent's filling in.
#include <gmock/gmock.h>

#include <algorithm>

#include "fixture.hpp"

namespace {

using testing::HasSubstr;
using testing::Not;

std::string here(int line) { return "tests/runtime/classes_test.cpp:" + std::to_string(line); }

// ---------------------------------------------------------------- checked names

struct Plain : rt::Instance {};
rt::Registration<Plain> reg_known("cl_known", "");

TEST(CheckedNames, ANameThatNamesNothingIsReportedWithTheSourceThatAskedForIt) {
    ASSERT_EQ(rt::finalize_classes(), "");
    testing_rt::box_sprite("cl_box", 4, 4);
    {
        const int line = __LINE__ + 1;
        const rt::SpriteRef misspelt_sprite{"cl_boxx"};
        const rt::ClassRef misspelt_class{"cl_knwon"};
        const rt::SpriteRef sprite{"cl_box"};
        const rt::ClassRef cls{"cl_known"};
        const rt::SoundRef none;  // names nothing on purpose
        const std::string err = rt::check_references();
        EXPECT_THAT(err, HasSubstr("sprite 'cl_boxx' (" + here(line) + ")"));
        EXPECT_THAT(err, HasSubstr("class 'cl_knwon' (" + here(line + 1) + ")"));
        EXPECT_THAT(err, Not(HasSubstr("'cl_box'")));
        EXPECT_THAT(err, Not(HasSubstr("'cl_known'")));
        EXPECT_EQ(sprite.id(), rt::find_sprite("cl_box"));
        EXPECT_EQ(cls.id(), rt::find_class("cl_known"));
        EXPECT_FALSE(misspelt_class.found());
        EXPECT_FALSE(none.found());
    }
    // A ref that is gone is no longer asked for.
    EXPECT_THAT(rt::check_references(), Not(HasSubstr("cl_boxx")));
}

TEST(CheckedNames, APendingClassMayBeMissingAndIsListed) {
    ASSERT_EQ(rt::finalize_classes(), "");
    const int line = __LINE__ + 1;
    const rt::ClassRef later = rt::ClassRef::pending("cl_still_to_come");
    const rt::ClassRef copy = later;  // a copy asks from the same place
    const rt::ClassRef arrived = rt::ClassRef::pending("cl_known");

    const std::string err = rt::check_references();
    EXPECT_THAT(err, Not(HasSubstr("cl_still_to_come")));
    EXPECT_FALSE(later.found());
    // A pending mark on a class that exists by now is reported, so the list stays true.
    EXPECT_THAT(err, HasSubstr("as pending what exists"));
    EXPECT_THAT(err, HasSubstr("class 'cl_known' (" + here(line + 2) + ")"));

    std::vector<rt::PendingName> pending = rt::pending_references();
    auto it = std::find_if(pending.begin(), pending.end(),
                           [](const rt::PendingName& p) { return p.name == "cl_still_to_come"; });
    ASSERT_NE(it, pending.end());
    EXPECT_EQ(it->kind, rt::RefKind::Class);
    EXPECT_EQ(it->places, std::vector<std::string>{here(line)});
    for (const rt::PendingName& p : pending) EXPECT_NE(p.name, "cl_known");
    EXPECT_THAT(rt::pending_report(), HasSubstr("class cl_still_to_come  " + here(line) + "\n"));
}

TEST(CheckedNames, CreatingNoClassOrAPendingOneIsAnErrorThatNamesIt) {
    testing_rt::Scenario s("room r\nsize 64 64\n");
    EXPECT_THROW(s.world.create(rt::ClassId(), 0, 0), rt::NoSuchClass);
    const int line = __LINE__ + 1;
    const rt::ClassRef later = rt::ClassRef::pending("cl_not_yet");
    try {
        rt::create(later, 0, 0);
        ADD_FAILURE() << "created a class that does not exist";
    } catch (const rt::NoSuchClass& e) {
        EXPECT_EQ(std::string(e.what()), "create: the class 'cl_not_yet' is pending: it does not exist yet (named at " +
                                             here(line) + ")");
    }
    EXPECT_NE(rt::create(rt::ClassRef{"cl_known"}, 0, 0), nullptr);
}

TEST(CheckedNames, APathTheCodeDefinesIsMadeAtFirstUse) {
    const rt::PathRef drift{"cl_drift", [] {
        rt::PathDef d;
        d.points = {{0, 0}, {10, 0}};
        return d;
    }};
    const rt::PathDef* p = rt::path_def(drift);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name, "cl_drift");
    EXPECT_EQ(p->length(), 10);
    EXPECT_EQ(drift.id(), rt::find_path("cl_drift"));
}

// ---------------------------------------------------------------- the C++ type of a class

struct Base : rt::Instance {};
struct Derived : Base {};
struct Stranger : rt::Instance {};

TEST(ClassTypes, AClassWhoseTypeDoesNotDeriveFromItsParentsIsRefused) {
    EXPECT_EQ(rt::check_class_table({rt::class_entry<Base>("ct_base", ""),
                                     rt::class_entry<Derived>("ct_child", "ct_base"),
                                     rt::class_entry<Derived>("ct_grandchild", "ct_child")}),
              "");
    // Any type derives from the plain instance, so a parent registered as one takes every class.
    EXPECT_EQ(rt::check_class_table({rt::class_entry<rt::Instance>("ct_any", ""),
                                     rt::class_entry<Stranger>("ct_stranger", "ct_any")}),
              "");

    const std::string err = rt::check_class_table(
        {rt::class_entry<Base>("ct_base", ""), rt::class_entry<Derived>("ct_child", "ct_base"),
         rt::class_entry<Stranger>("ct_stranger", "ct_base"), rt::class_entry<Base>("ct_back", "ct_child")});
    EXPECT_THAT(err, HasSubstr("class 'ct_stranger' has the C++ type (anonymous namespace)::Stranger, which does not "
                               "derive from (anonymous namespace)::Base"));
    EXPECT_THAT(err, HasSubstr("class 'ct_back' has the C++ type (anonymous namespace)::Base, which does not derive "
                               "from (anonymous namespace)::Derived"));
    EXPECT_THAT(err, Not(HasSubstr("'ct_child'")));
}

TEST(ClassTypes, AnExtensionMustBeATypeTheClassDerivesFrom) {
    auto nothing = [](rt::ClassBuilder<Base>&) {};
    EXPECT_EQ(rt::check_class_table({rt::class_entry<Derived>("ct_hero", "")},
                                    {rt::extension_entry<Base>("ct_hero", nothing)}),
              "");
    EXPECT_THAT(rt::check_class_table({rt::class_entry<Stranger>("ct_hero", "")},
                                      {rt::extension_entry<Base>("ct_hero", nothing)}),
                HasSubstr("class 'ct_hero' has the C++ type (anonymous namespace)::Stranger, which does not derive from "
                          "(anonymous namespace)::Base"));
}

// ---------------------------------------------------------------- handlers as free functions

struct Counter : rt::Instance {
    int steps = 0, touches = 0, user = 0;
    void step() { ++steps; }
};
void counted_touch(Counter& self, rt::Instance&) { ++self.touches; }

rt::Registration<Counter> reg_counter("cl_counter", "", [](auto& c) {
    c.on_step(&Counter::step);
    c.on_collision("cl_counter", &counted_touch);
});
// Another file's handlers for the same class, as free functions and a lambda.
rt::Extension<Counter> ext_counter("cl_counter", [](auto& c) {
    c.on_user(3, [](Counter& self) { self.user += 10; });
    c.on_end_step([](Counter& self) { self.steps += 100; });
});

TEST(Handlers, FreeFunctionsAndLambdasOverTheClassAreCalledLikeMembers) {
    testing_rt::box_sprite("cl_box", 4, 4);
    testing_rt::Scenario s(
        "room r\nsize 64 64\nplace 1 cl_counter 0 0 sprite=cl_box\nplace 2 cl_counter 2 0 sprite=cl_box\n");
    s.frames(3);  // the build and two full frames
    auto* one = s.get<Counter>(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->steps, 202);
    EXPECT_EQ(one->touches, 2);
    s.world.user_event(one, 3);
    EXPECT_EQ(one->user, 10);
}

// ---------------------------------------------------------------- rows

struct Tune {
    int number = -1;  // the defaults, for a class without a row
};
struct Colour {
    const char* name = "none";
};
struct Kind {
    const char* cls;
    int size;
};

struct Sized : rt::Instance {};
rt::Registration<Sized> reg_row_parent("rw_parent", "", [](auto& c) {
    c.row(Tune{7});
    c.row(Colour{"red"});
});
rt::Registration<Sized> reg_row_child("rw_child", "rw_parent");  // takes both of its parent's
rt::Registration<Sized> reg_row_own("rw_own", "rw_parent", [](auto& c) { c.row(Tune{9}); });
rt::Registration<Sized> reg_row_none("rw_none", "");

// A table of classes sharing their code, one row each.
const Kind kKinds[] = {{"rw_small", 1}, {"rw_large", 3}};
int table_configured = 0;
rt::TableRegistration<Sized> reg_kinds(kKinds, [](std::string_view) { return "rw_parent"; },
                                       [](auto&, const Kind&) { ++table_configured; });

TEST(Rows, AClassReadsItsOwnRowOrItsParentsResolvedOnce) {
    ASSERT_EQ(rt::finalize_classes(), "");
    auto tune = [](const char* cls) { return rt::class_row<Tune>(rt::find_class(cls)).number; };
    auto colour = [](const char* cls) { return std::string(rt::class_row<Colour>(rt::find_class(cls)).name); };
    EXPECT_EQ(tune("rw_parent"), 7);
    EXPECT_EQ(tune("rw_child"), 7);
    EXPECT_EQ(tune("rw_own"), 9);
    EXPECT_EQ(colour("rw_own"), "red");  // its own Tune replaces only the Tune
    EXPECT_EQ(tune("rw_none"), -1);
    EXPECT_EQ(colour("rw_none"), "none");
    EXPECT_EQ(rt::class_row_if<Tune>(rt::find_class("rw_none")), nullptr);
    EXPECT_EQ(rt::class_row_if<Tune>(rt::ClassId()), nullptr);
    // The same row, not a copy, for the parent and the child that inherits it.
    EXPECT_EQ(rt::class_row_if<Tune>(rt::find_class("rw_child")), rt::class_row_if<Tune>(rt::find_class("rw_parent")));

    // The table's classes: each with its row, the parent the function gave, and the shared code.
    EXPECT_EQ(table_configured, 2);
    for (const Kind& k : kKinds) {
        const rt::ClassDef* d = rt::class_def(rt::find_class(k.cls));
        ASSERT_NE(d, nullptr) << k.cls;
        EXPECT_EQ(d->parent_name, "rw_parent");
        EXPECT_EQ(d->row<Kind>().size, k.size);
        EXPECT_EQ(d->row<Tune>().number, 7);
    }
}

TEST(Rows, AnInstanceReadsItsClasssRow) {
    testing_rt::Scenario s("room r\nsize 64 64\nplace 1 rw_own 0 0\nplace 2 rw_large 0 0\nplace 3 rw_none 0 0\n");
    s.frames(1);
    ASSERT_TRUE(s.get(1) && s.get(2) && s.get(3));
    EXPECT_EQ(s.get(1)->row<Tune>().number, 9);
    EXPECT_EQ(s.get(2)->row<Kind>().size, 3);
    EXPECT_EQ(s.get(3)->row_if<Kind>(), nullptr);
    EXPECT_EQ(s.get(3)->row<Tune>().number, -1);
}

}  // namespace
