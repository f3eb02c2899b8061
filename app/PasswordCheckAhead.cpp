/*
 * Runs password checks on one worker thread, moving each pair from waiting to under way to
 * answered. The mutex guards all of that state but is released during the slow hash, and one
 * condition variable wakes both the worker and callers waiting for its answer.
 */
#include "PasswordCheckAhead.h"

#include "PasswordHash.h"

#include <utility>

// worker_ is the last member declared, so the mutex and state it uses exist before the thread
// starts.
PasswordCheckAhead::PasswordCheckAhead() : worker_([this] { work(); }) {}

PasswordCheckAhead::~PasswordCheckAhead()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.reset();
    }
    changed_.notify_all();
    worker_.join();
}

void PasswordCheckAhead::checkSoon(const QString& password, const QByteArray& hash)
{
    const Pair pair{password, hash};
    {
        const std::lock_guard lock(mutex_);
        if (answeredPair_ == pair || underWay_ == pair)
            return;
        waiting_ = pair;
    }
    changed_.notify_all();
}

bool PasswordCheckAhead::matches(const QString& password, const QByteArray& hash)
{
    const Pair pair{password, hash};
    {
        std::unique_lock lock(mutex_);
        // Waits only for this very pair; a check of another pair does not hold the caller up.
        changed_.wait(lock, [&] { return underWay_ != pair; });
        if (answeredPair_ == pair)
            return answer_;
        // Not worked out ahead, or waiting behind another pair: worked out here at once.
        if (waiting_ == pair)
            waiting_.reset();
    }
    return PasswordHash::matches(password, hash);
}

bool PasswordCheckAhead::answered(const QString& password, const QByteArray& hash) const
{
    const std::lock_guard lock(mutex_);
    return answeredPair_ == Pair{password, hash};
}

void PasswordCheckAhead::forget()
{
    // A check under way cannot be recalled, so the new generation makes work() drop its answer.
    const std::lock_guard lock(mutex_);
    waiting_.reset();
    answeredPair_.reset();
    answer_ = false;
    ++generation_;
}

void PasswordCheckAhead::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || waiting_; });
        if (stopping_)
            return;
        // Taken over under the same lock, so matches() cannot find the pair in neither place and
        // hash it a second time.
        underWay_ = std::exchange(waiting_, std::nullopt);
        const Pair pair = *underWay_;
        const quint64 generation = generation_;
        lock.unlock();
        const bool answer = PasswordHash::matches(pair.password, pair.hash);
        lock.lock();
        if (generation == generation_) {
            answeredPair_ = pair;
            answer_ = answer;
        }
        underWay_.reset();
        changed_.notify_all();
    }
}
