#pragma once
// A step of the start-up that waits for nothing, run on a worker ahead of its place in the sequence. Its place
// takes what came of it: it waits for the step there and raises what the step raised, as if it had run there.
#include <exception>
#include <functional>
#include <string>
#include <thread>

class StepAhead {
public:
    // `whose` names the work in the log ("de la creación de las bases de datos").
    StepAhead(std::string whose, std::function<void()> work);
    // Waits for the step; what it raised and nobody took is logged.
    ~StepAhead();
    StepAhead(const StepAhead&) = delete;
    StepAhead& operator=(const StepAhead&) = delete;

    void wait();
    // Waits, then raises what the step raised.
    void finish();

private:
    std::string whose_;
    std::function<void()> work_;
    std::exception_ptr error_;
    std::thread worker_;
};
