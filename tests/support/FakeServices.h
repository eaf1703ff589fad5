/*
 * Each override only appends to, counts in or reads a public member, so a test sets the answers it
 * wants before calling the core and reads the recorded calls afterwards. ExitProcess records the
 * status and returns instead of ending the run.
 */
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "navdata/FrameworkServices.h"

namespace corvane::testing {

// Records what the core asks of the window framework; file dialogs answer
// from a queue the test fills.
class FakeServices : public FrameworkServices {
public:
    std::vector<std::string> messages;  // CP949 bytes, as passed
    std::vector<int> exitStatuses;
    int redrawRequests = 0;
    std::vector<std::pair<int, std::string>> statusTexts;
    std::string workingDirectory = ".";
    // AskSaveFile takes these one at a time from the front; a queued nullopt and an empty queue
    // give the same answer.
    std::deque<std::optional<SaveChoice>> saveAnswers;
    struct SaveRequest {
        std::string proposedName, filter, defaultExtension;
    };
    std::vector<SaveRequest> saveRequests;

    std::vector<std::pair<std::string, std::string>> savedDocuments;  // path, bytes
    // When false, SaveDocument returns false and adds nothing to savedDocuments.
    bool saveSucceeds = true;

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ExitProcess(int status) override { exitStatuses.push_back(status); }
    std::string WorkingDirectory() override { return workingDirectory; }
    void RequestRedraw() override { ++redrawRequests; }
    void SetStatusPane(int pane, const std::string& text) override { statusTexts.emplace_back(pane, text); }
    std::optional<SaveChoice> AskSaveFile(const std::string& proposedName, const std::string& filter,
                                          const std::string& defaultExtension) override
    {
        // Each request is recorded before an answer is chosen, so even one answered with nullopt
        // shows in saveRequests.
        saveRequests.push_back({proposedName, filter, defaultExtension});
        if (saveAnswers.empty())
            return std::nullopt;
        auto answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    bool SaveDocument(const std::string& path, const std::string& bytes) override
    {
        if (!saveSucceeds)
            return false;
        savedDocuments.emplace_back(path, bytes);
        return true;
    }
};

}  // namespace corvane::testing
