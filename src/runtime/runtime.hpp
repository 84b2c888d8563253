// The runtime's public header: the only one game code includes.
#pragma once

#include "audio.hpp"
#include "classes.hpp"
#include "draw.hpp"
#include "files.hpp"
#include "ids.hpp"
#include "input.hpp"
#include "instance.hpp"
#include "mathutil.hpp"
#include "random.hpp"
#include "resources.hpp"
#include "room.hpp"
#include "runner.hpp"
#include "strmap.hpp"
#include "system.hpp"
#include "world.hpp"
