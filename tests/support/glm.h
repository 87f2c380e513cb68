#pragma once
// GLM, the tests' matrix oracle, with its matrices starting as identities. Tests include it
// through here: in a unity batch the first file to include GLM decides for the whole batch.
#define GLM_FORCE_CTOR_INIT
#include <glm/glm.hpp>
