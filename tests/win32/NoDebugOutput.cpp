// GoogleTest's printer hands every failure to OutputDebugString too, for a debugger's window.
// Under an i386 emulator (qemu 7.2) that call kills a PE32 test program once it has a second
// thread: the exception it raises inside is dispatched with the wrong thread's %fs (qemu keeps one
// table of thread segments for the whole process), and the program dies at its first failure
// without running the others. The same printer minus that call, installed before main runs; no
// debugger watches the tests, so nothing is lost natively either.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

class PrinterWithoutDebugOutput : public ::testing::TestEventListener {
public:
    explicit PrinterWithoutDebugOutput(::testing::TestEventListener* printer) : printer_(printer) {}

    void OnTestProgramStart(const ::testing::UnitTest& unit) override { printer_->OnTestProgramStart(unit); }
    void OnTestIterationStart(const ::testing::UnitTest& unit, int iteration) override
    {
        printer_->OnTestIterationStart(unit, iteration);
    }
    void OnEnvironmentsSetUpStart(const ::testing::UnitTest& unit) override
    {
        printer_->OnEnvironmentsSetUpStart(unit);
    }
    void OnEnvironmentsSetUpEnd(const ::testing::UnitTest& unit) override { printer_->OnEnvironmentsSetUpEnd(unit); }
    void OnTestSuiteStart(const ::testing::TestSuite& suite) override { printer_->OnTestSuiteStart(suite); }
#ifndef GTEST_REMOVE_LEGACY_TEST_CASEAPI_
    // The printer writes a suite's heading and total from these older events.
    void OnTestCaseStart(const ::testing::TestCase& suite) override { printer_->OnTestCaseStart(suite); }
    void OnTestCaseEnd(const ::testing::TestCase& suite) override { printer_->OnTestCaseEnd(suite); }
#endif
    void OnTestStart(const ::testing::TestInfo& test) override { printer_->OnTestStart(test); }
    void OnTestDisabled(const ::testing::TestInfo& test) override { printer_->OnTestDisabled(test); }
    // What the printer writes for a failure, without the debugger's copy.
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (result.type() == ::testing::TestPartResult::kSuccess)
            return;
        const char* kind = result.type() == ::testing::TestPartResult::kSkip ? "Skipped" : "Failure";
        std::printf("%s %s\n%s\n",
                    ::testing::internal::FormatFileLocation(result.file_name(), result.line_number()).c_str(), kind,
                    result.message());
        std::fflush(stdout);
    }
    void OnTestEnd(const ::testing::TestInfo& test) override { printer_->OnTestEnd(test); }
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override { printer_->OnTestSuiteEnd(suite); }
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest& unit) override
    {
        printer_->OnEnvironmentsTearDownStart(unit);
    }
    void OnEnvironmentsTearDownEnd(const ::testing::UnitTest& unit) override
    {
        printer_->OnEnvironmentsTearDownEnd(unit);
    }
    void OnTestIterationEnd(const ::testing::UnitTest& unit, int iteration) override
    {
        printer_->OnTestIterationEnd(unit, iteration);
    }
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override { printer_->OnTestProgramEnd(unit); }

private:
    std::unique_ptr<::testing::TestEventListener> printer_;
};

const bool installed = [] {
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    if (::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer()))
        listeners.Append(new PrinterWithoutDebugOutput(printer));
    return true;
}();

}  // namespace
