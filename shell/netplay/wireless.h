// Wireless play as the rest of the shell and the game programs see it: the
// frame protocol, the links, leaving, the link-state hooks, the settings
// exchange, the lobby glue, the net windows and the utility dialogs.
#pragma once

#include "shell/netplay/adhoc.h"
#include "shell/netplay/net_link.h"
#include "shell/netplay/net_lobby.h"
#include "shell/netplay/net_notice.h"
#include "shell/netplay/net_protocol.h"
#include "shell/netplay/net_quit.h"
#include "shell/netplay/net_session.h"
#include "shell/netplay/net_settings.h"
#include "shell/netplay/utility_dialog.h"
