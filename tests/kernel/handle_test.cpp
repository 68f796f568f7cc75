#include <gtest/gtest.h>

#include <ZenroUtility/Handle>

#include <thread>
#include <vector>

namespace {

using Zenro::Utility::Handle;
using Zenro::Utility::NullHandleException;
using Zenro::Utility::Shared;

// Virtual inheritance gives a class with both interfaces a single Shared part; without it Probe
// would carry two counts.
class ProbeI : public virtual Shared {
public:
    virtual int Value() = 0;
};
class OtherI : public virtual Shared {
public:
    virtual int Other() = 0;
};

// Implements two interfaces on one count and reports its own deletion.
class Probe : public ProbeI, public OtherI {
public:
    explicit Probe(bool* deleted = nullptr) : m_deleted(deleted) {}
    ~Probe() override
    {
        if (m_deleted != nullptr)
            *m_deleted = true;
    }
    int Value() override { return 7; }
    int Other() override { return 8; }
    // Released after the destructor body has run, so the deletion flag is set before the held
    // object loses this reference.
    Handle<Shared> held;

private:
    bool* m_deleted;
};

class Unrelated : public virtual Shared {};

TEST(Shared, CountsAndDeletesAtZero)
{
    bool deleted = false;
    Probe* probe = new Probe(&deleted);
    EXPECT_EQ(probe->RefCount(), 0);
    // IncRef answers the count before its step and DecRef the count after it: 0, 1, then 1, 0.
    EXPECT_EQ(probe->IncRef(), 0);
    EXPECT_EQ(probe->IncRef(), 1);
    EXPECT_EQ(probe->DecRef(), 1);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(probe->DecRef(), 0);
    EXPECT_TRUE(deleted);
}

TEST(Shared, NoDeleteKeepsTheObjectAlive)
{
    bool deleted = false;
    Probe probe(&deleted);
    // The probe lives on the stack, so the last handle must not delete it when the count returns
    // to 0.
    probe.SetNoDelete(true);
    {
        Handle<ProbeI> handle(&probe);
        EXPECT_EQ(probe.RefCount(), 1);
    }
    EXPECT_FALSE(deleted);
    EXPECT_EQ(probe.RefCount(), 0);
}

TEST(Handle, CopiesAndAssignmentsCount)
{
    bool deleted = false;
    Handle<ProbeI> a(new Probe(&deleted));
    {
        Handle<ProbeI> b = a;
        Handle<ProbeI> c;
        c = b;
        EXPECT_EQ(a->RefCount(), 3);
        const Handle<ProbeI>& self = c;
        c = self;  // the same pointer: nothing changes
        EXPECT_EQ(a->RefCount(), 3);
    }
    EXPECT_EQ(a->RefCount(), 1);
    a = nullptr;
    EXPECT_TRUE(deleted);
}

TEST(Handle, CountsTheNewTargetUpBeforeTheOldDown)
{
    // a owns b; moving the only handle of a onto b deletes a, whose handle on b
    // goes away while b must already be held by the new assignment.
    bool aDeleted = false, bDeleted = false;
    Probe* b = new Probe(&bDeleted);
    Probe* a = new Probe(&aDeleted);
    a->held = Handle<Shared>(static_cast<ProbeI*>(b));
    Handle<Shared> handle(static_cast<ProbeI*>(a));
    // b goes from 1, through a->held, to 2 when handle takes it, and back to 1 as a is deleted.
    handle = static_cast<Shared*>(static_cast<ProbeI*>(b));
    EXPECT_TRUE(aDeleted);
    EXPECT_FALSE(bDeleted);
    EXPECT_EQ(b->RefCount(), 1);
}

TEST(Handle, ConversionIsACheckedCast)
{
    Handle<ProbeI> probe(new Probe);
    Handle<Shared> shared(probe);
    // A cast from a virtual base down to another interface needs the runtime type, since
    // static_cast cannot do it.
    Handle<OtherI> other(shared);
    ASSERT_FALSE(other.IsEmpty());
    EXPECT_EQ(other->Other(), 8);
    EXPECT_EQ(probe->RefCount(), 3);  // one count for all interfaces

    Handle<Unrelated> unrelated(shared);
    EXPECT_TRUE(unrelated.IsEmpty());
    // Braces keep this from being read as a function declaration.
    Handle<OtherI> fromEmpty{Handle<Shared>()};
    EXPECT_TRUE(fromEmpty.IsEmpty());
}

TEST(Handle, EmptyHandleThrowsOnAccessButNotOnTest)
{
    Handle<ProbeI> empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(static_cast<bool>(empty));
    try {
        empty->Value();
        FAIL() << "no exception";
    } catch (const NullHandleException& e) {
        const std::string text = e.what();
        EXPECT_EQ(text.rfind("include/ZenroUtility/Handle:", 0), 0u) << text;
        EXPECT_NE(text.find(": Zenro::NullHandleException"), std::string::npos) << text;
        EXPECT_GT(e.Line(), 0);
    }
}

TEST(Handle, CountsAreAtomic)
{
    Handle<ProbeI> shared(new Probe);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Captured by value, so each thread owns a reference of its own. Four threads make 4 *
        // 20000 * 2 = 160000 temporary increments, and one lost update would leave a final count
        // other than 1.
        threads.emplace_back([shared] {
            for (int i = 0; i < 20000; ++i) {
                Handle<ProbeI> copy = shared;
                Handle<ProbeI> second(copy);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(shared->RefCount(), 1);
}

TEST(Exception, TextNamesLocationOnlyWhenKnown)
{
    const struct {
        const wchar_t* file;
        int line;
        const char* text;
    } kCases[] = {
        {nullptr, 12, "Zenro::NullHandleException"},
        {L"f.cpp", 0, "Zenro::NullHandleException"},
        {L"f.cpp", -3, "Zenro::NullHandleException"},
        {L"f.cpp", 42, "f.cpp:42: Zenro::NullHandleException"},
    };
    for (const auto& c : kCases) {
        const NullHandleException e(c.file, c.line);
        EXPECT_STREQ(e.what(), c.text);
        EXPECT_STREQ(e.what(), c.text);  // composed once, answered again
    }
    EXPECT_STREQ(Zenro::Utility::Exception().what(), "Zenro::Exception");
}

TEST(Exception, CloneAndRaiseKeepTheType)
{
    const NullHandleException original(L"h", 5);
    std::unique_ptr<Zenro::Utility::Exception> clone(original.Clone());
    EXPECT_EQ(clone->Name(), L"Zenro::NullHandleException");
    EXPECT_STREQ(clone->what(), "h:5: Zenro::NullHandleException");
    // Raise must throw the dynamic type; a plain throw through the base reference would slice it
    // to Exception.
    EXPECT_THROW(clone->Raise(), NullHandleException);
}

}  // namespace
