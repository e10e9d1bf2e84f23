// A plain reading of the game's own sources, for tests that check what the code names: keys, paths, sounds.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fk {

// Blanks comments out, keeping string literals and line breaks.
std::string WithoutComments(const std::string& code);
// The arguments of the call whose opening parenthesis is at `open`, each as written.
std::vector<std::string> ArgumentsAt(const std::string& code, size_t open);
// The texts that an argument names: itself if it is a literal, or each literal branch of a choice.
std::vector<std::string> LiteralsIn(const std::string& argument);

// The files of src/, without their comments, by path from the top of the project.
const std::map<std::string, std::string>& Sources();
// Calls the function for each call of that name in the code, with the position of its opening parenthesis.
void ForEachCall(const std::string& code, std::string_view function,
                 const std::function<void(size_t open, const std::vector<std::string>& arguments)>& visit);

}  // namespace fk
