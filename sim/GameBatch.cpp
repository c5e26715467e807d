/*
 * Plays a list of games with one bot, either in this process or shared among forked workers that
 * send each result back as a text line through a pipe. The parent starts the workers, polls their
 * pipes until each has closed, then waits for each process. Every line carries the game's index,
 * so results land in the order asked for although they arrive in any order. The first problem seen
 * in starting, collecting or reaping is generally what the batch reports, beside the results that
 * did arrive.
 */
#include "sim/GameBatch.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>

namespace orchard {

namespace {

// One process's share of the games: every jobs-th one from `first`.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

// The fields must stay in the order readLine takes them: game 3 won with 2 stars, 1500 points and
// 4 moves left is "3 1 0 2 1500 4 1 goal". The reason is read back as one word, so it must be
// non-empty and hold no spaces.
std::string lineOf(size_t index, const GameResult& game) {
    std::ostringstream line;
    line << index << ' ' << game.won << ' ' << game.refused << ' ' << game.stars << ' ' << game.score << ' '
         << game.movesLeft.value_or(-1) << ' ' << game.movesLeft.has_value() << ' ' << game.reason << '\n';
    return line.str();
}

bool readLine(const std::string& text, const std::vector<GameSetup>& games, std::vector<GameResult>& results,
              size_t& index) {
    std::istringstream line(text);
    int movesLeft = 0;
    bool counted = false;
    GameResult game;
    if (!(line >> index >> game.won >> game.refused >> game.stars >> game.score >> movesLeft >> counted >>
          game.reason) ||
        index >= games.size()) {
        return false;
    }
    game.level = games[index].level;
    game.seed = games[index].seed;
    // The flag tells a level that counts no moves from a real number, as the -1 sent for it is
    // only a filler.
    if (counted) {
        game.movesLeft = movesLeft;
    }
    results[index] = game;
    return true;
}

void writeAll(int fd, const std::string& text) {
    size_t written = 0;
    // A write to a pipe may take only part of the text, so the rest is sent until none is left.
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            _exit(1);
        }
        written += static_cast<size_t>(n);
    }
}

// With 5 games and 2 jobs, the worker starting at 0 plays 0, 2 and 4 and the one starting at 1
// plays 1 and 3.
[[noreturn]] void playShare(const std::vector<GameSetup>& games, const std::string& bot, size_t first,
                            size_t jobs, int fd) {
    for (size_t i = first; i < games.size(); i += jobs) {
        writeAll(fd, lineOf(i, playGame(games[i], bot)));
    }
    // Leaves without the parent's exit handlers and static destructors, which the forked copy
    // would otherwise run too.
    _exit(0);
}

Worker startWorker(const std::vector<GameSetup>& games, const std::string& bot, size_t first, size_t jobs) {
    int ends[2];
    if (pipe(ends) != 0) {
        return {};
    }
    // Text still buffered at the fork would exist in both processes and could be printed twice.
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        playShare(games, bot, first, jobs, ends[1]);
    }
    // The read end reports end of file only when every copy of the write end is closed, so the
    // parent drops its own, before the next fork can inherit it.
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return {};
    }
    return {pid, ends[0], {}};
}

// Takes in what a worker wrote; false once it has closed its end.
bool drain(Worker& worker, const std::vector<GameSetup>& games, BatchResults& batch, size_t& done,
           const BatchProgress& progress) {
    char buffer[4096];
    const ssize_t n = read(worker.fd, buffer, sizeof buffer);
    if (n <= 0) {
        return false;
    }
    // A read can end in the middle of a line; the unfinished tail stays in pending until the next
    // read completes it.
    worker.pending.append(buffer, static_cast<size_t>(n));
    for (size_t end = worker.pending.find('\n'); end != std::string::npos; end = worker.pending.find('\n')) {
        size_t index = 0;
        if (readLine(worker.pending.substr(0, end), games, batch.games, index)) {
            progress(++done, batch.games[index]);
        } else {
            batch.error = "a game's result came garbled";
        }
        worker.pending.erase(0, end + 1);
    }
    return true;
}

void collect(std::vector<Worker>& workers, const std::vector<GameSetup>& games, BatchResults& batch,
             const BatchProgress& progress) {
    size_t done = 0;
    std::vector<pollfd> watched;
    for (const Worker& worker : workers) {
        watched.push_back({worker.fd, POLLIN, 0});
    }
    size_t open = workers.size();
    while (open > 0) {
        if (poll(watched.data(), watched.size(), -1) < 0) {
            continue;
        }
        for (size_t i = 0; i < workers.size(); ++i) {
            if (watched[i].fd >= 0 && watched[i].revents != 0 &&
                !drain(workers[i], games, batch, done, progress)) {
                close(watched[i].fd);
                // poll skips negative descriptors, so a finished worker stays in its slot and
                // watched keeps matching workers by index.
                watched[i].fd = -1;
                --open;
            }
        }
    }
    if (done != games.size() && batch.error.empty()) {
        batch.error = "a process stopped before its games were over";
    }
}

void reap(const std::vector<Worker>& workers, BatchResults& batch) {
    for (const Worker& worker : workers) {
        int status = 0;
        // Waiting also clears the ended child from the process table.
        if (waitpid(worker.pid, &status, 0) != worker.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            batch.error = batch.error.empty() ? "a process playing games failed" : batch.error;
        }
    }
}

} // namespace

BatchResults playGames(const std::vector<GameSetup>& games, const std::string& bot, int jobs,
                       const BatchProgress& progress) {
    BatchResults batch;
    batch.games.resize(games.size());
    if (jobs <= 1) {
        for (size_t i = 0; i < games.size(); ++i) {
            batch.games[i] = playGame(games[i], bot);
            progress(i + 1, batch.games[i]);
        }
        return batch;
    }
    std::vector<Worker> workers;
    // No more workers than games: 3 games with 8 jobs start 3 processes.
    for (size_t first = 0; first < static_cast<size_t>(jobs) && first < games.size(); ++first) {
        Worker worker = startWorker(games, bot, first, static_cast<size_t>(jobs));
        if (worker.pid < 0) {
            batch.error = "cannot start a process to play games";
            break;
        }
        workers.push_back(worker);
    }
    collect(workers, games, batch, progress);
    reap(workers, batch);
    return batch;
}

} // namespace orchard
