// Dates, times and numbers as the program writes and reads them.
//
// A date-time is a double counting days since 30/12/1899, the time of day as the fraction, in
// local civil time (no zone arithmetic). One program-wide format object holds the decimal
// separator and the date and time formats: it starts from the user's locale, and the short date
// and long time formats are forced to "dd/mm/yyyy" and "hh:nn:ss" whenever logger times are
// converted or a chart file is written, for the rest of the run.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace dativa {

using DataHora = double;

struct FormatoPrograma {
    char separadorDecimal = ',';
    char separadorData = '/';
    char separadorHora = ':';
    std::string dataCurta = "dd/mm/yyyy";  // "ddddd" and parsing of dates
    std::string horaLonga = "hh:nn:ss";    // "tt" and parsing of times
    std::string dataLonga;                 // "dddddd"; the information window uses its own
    std::array<std::string, 12> nomesMes;  // "mmmm", January first
    std::array<std::string, 7> nomesDia;   // "dddd", Sunday first
};

// The one program-wide object. Tests set its fields directly.
FormatoPrograma& Formato();
// Decimal separator and names from the user's locale (LC_NUMERIC, LC_TIME); Portuguese names
// when the locale's language is Portuguese, English otherwise.
void IniciaFormatoDoLocale();
// "dd/mm/yyyy" and "hh:nn:ss", "/" and ":", from now on.
void ForcaFormatosData();

DataHora CodificaData(int ano, int mes, int dia);  // nullopt-free: callers validate first
DataHora CodificaHora(int hora, int minuto, int segundo, int milissegundo = 0);
bool DataValida(int ano, int mes, int dia);
void DecodificaData(DataHora d, int& ano, int& mes, int& dia);
void DecodificaHora(DataHora d, int& hora, int& minuto, int& segundo, int& milissegundo);
int DiaDaSemana(DataHora d);  // 1 = Sunday .. 7 = Saturday
DataHora Agora();             // the computer's local date and time

// Renders a date-time with a format string: d dd ddd dddd ddddd dddddd, m mm mmm mmmm,
// yy yyyy, h hh, n nn, s ss, z zzz, t tt, am/pm, c, "/" and ":" (the separators),
// "quoted" and 'quoted' literals.
std::string FormataDataHora(const std::string& formato, DataHora d);

// Text to date, time, or date and time, with the program's formats and separators. nullopt
// when the text is not one.
std::optional<DataHora> TextoParaData(const std::string& texto);
std::optional<DataHora> TextoParaHora(const std::string& texto);
std::optional<DataHora> TextoParaDataHora(const std::string& texto);

// printf-style number formats with the program's decimal separator: "%f" has 2 decimals.
std::string FormataNumero(double valor, int casas);
// Text to number with the program's decimal separator; nullopt when it is not a number.
std::optional<double> TextoParaNumero(const std::string& texto);

}  // namespace dativa
