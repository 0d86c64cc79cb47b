// The scene hand-off fields.
#include "state/StaticVariables.h"

namespace state {

std::string StaticVariables::sv_LoadScene;
bool StaticVariables::sv_goToLvl = false;
bool StaticVariables::sv_goToMenu = false;
int StaticVariables::my_levelSelected = 0;
int StaticVariables::my_shipSelected = 0;
bool StaticVariables::sv_levelComplete = false;
bool StaticVariables::sv_levelFailed = false;
bool StaticVariables::sv_soundOff = false;

}  // namespace state
