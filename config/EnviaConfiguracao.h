// Writing a configuration dialog to the logger: the record updates and the write sequence.
#pragma once

#include <string>

#include "ConfiguracaoTessel.h"

namespace dativa {

// Stores the dialog into the device record, as it will be written. Start and end times are
// the entered ones, or `agora` for an immediate start. The Aquaval keeps the stored unit when
// no unit item is selected and leaves the alarms alone; the Counter writes a ticked alarm's
// threshold and clears the flag of one that is not ticked, keeping its stored threshold. The
// flag bits sharing the alarm words are never touched. Call with a validated dialog: a value
// that is not valid leaves its field as it was.
void GuardaAquaval(const ConfiguracaoTessel& c, TDatalogger& logger, DataHora agora);
void GuardaCounter(const ConfiguracaoTessel& c, TDatalogger& logger, DataHora agora);

// The write sequence: stop acquisitions, store the dialog into the record, write the
// configuration, set the logger clock to the computer's, arm the new configuration. It stops
// at the first failure, shows its warning and returns false; after a failure past the stop
// the logger is left stopped and the record holds the new values. A dialog without a valid
// interval is refused before anything is sent. On success the completion beeps have played
// and the caller announces it. A cancel (TDatalogger::CancelaColeta) before the logger has
// confirmed the stop ends it there without a message; a later one is not taken.
bool EnviaAquaval(const ConfiguracaoTessel& c, TDatalogger& logger);
bool EnviaCounter(const ConfiguracaoTessel& c, TDatalogger& logger);

// The question before writing: "Sobrescrever configuração do Tessel?" and, when the logger
// holds acquisitions, a second line saying how many and that writing restarts them. The count
// comes from the logger's status words, read now (0 when they cannot be read: the write will
// say what went wrong); a wrapped circular memory holds a whole memory of them.
std::string PerguntaSobrescrever(TDatalogger& logger);

}  // namespace dativa
