// Dates, times and numbers as the program writes and reads them.
//
// A date-time is a double counting days since 30/12/1899, the time of day as the fraction, in
// local civil time (no zone arithmetic). One program-wide format object holds the decimal
// separator and the date and time formats: it starts from the user's locale, and the short date
// and long time formats are forced to "dd/mm/yyyy" and "hh:nn:ss" whenever logger times are
// converted or a chart file is written, for the rest of the run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dativa {

using DataHora = double;

struct FormatoPrograma {
    char separadorDecimal = ',';
    char separadorData = '/';
    char separadorHora = ':';
    std::string dataCurta = "dd/mm/yyyy";  // "ddddd" and parsing of dates
    std::string horaLonga = "hh:nn:ss";    // "tt" and parsing of times
    std::string dataLonga;                 // "dddddd"; from the text table
    std::array<std::string, 12> nomesMes;  // "mmmm", January first; from the text table
    std::array<std::string, 7> nomesDia;   // "dddd", Sunday first; from the text table
    std::string horaCurta = "hh:nn";       // "t"
};

// The one program-wide object, its names from the built-in texts. Tests set its fields
// directly.
FormatoPrograma& Formato();
// The decimal separator from the user's locale (LC_NUMERIC), and the names of NomesDoIdioma.
void IniciaFormatoDoLocale();
// The day and month names and the long date from the text table, so that they speak the
// program's language whatever LC_TIME says: again once a language pack has replaced the texts.
void NomesDoIdioma();
// The thousands separator of the program's language ("." in Portuguese, "," in English), or
// none ('\0') when the decimal separator is that very character: "3,500.00" would read as a
// Portuguese three and a half.
char SeparadorMilhar(char separadorDecimal);
// "dd/mm/yyyy" and "hh:nn:ss", "/" and ":", from now on.
void ForcaFormatosData();

DataHora CodificaData(int ano, int mes, int dia);  // nullopt-free: callers validate first
DataHora CodificaHora(int hora, int minuto, int segundo, int milissegundo = 0);
bool DataValida(int ano, int mes, int dia);
void DecodificaData(DataHora d, int& ano, int& mes, int& dia);
void DecodificaHora(DataHora d, int& hora, int& minuto, int& segundo, int& milissegundo);
int DiaDaSemana(DataHora d);  // 1 = Sunday .. 7 = Saturday
DataHora Agora();             // the computer's local date and time

// Date and time are decoded from the date-time rounded to the millisecond, so a time built
// from whole seconds always comes back with the same seconds (08:01:00 never as 08:00:59).
// Dates before 30/12/1899 count back from it: the whole part is the floor of the value.

// Renders a date-time with a format string: d dd ddd dddd ddddd dddddd, m mm mmm mmmm,
// yy yyyy, h hh, n nn, s ss, z zzz, t tt, am/pm, c, "/" and ":" (the separators),
// "quoted" and 'quoted' literals.
std::string FormataDataHora(const std::string& formato, DataHora d);
std::string FormataDataHora(const std::string& formato, DataHora d, const FormatoPrograma& fp);

// Text to date, time, or date and time, with the program's formats and separators. nullopt
// when the text is not one: every part present, in range and a real calendar day, nothing
// else but blanks around ("32/01/2004", "25:00:00" and "__/__/____" are refused). A year of
// one or two digits falls within 50 years of the current one; a time may carry ".zzz"
// milliseconds and an AM/PM suffix.
std::optional<DataHora> TextoParaData(const std::string& texto);
std::optional<DataHora> TextoParaHora(const std::string& texto);
std::optional<DataHora> TextoParaDataHora(const std::string& texto);
// The same with a given format object (files use the fixed "dd/mm/yyyy" and "hh:nn:ss").
std::optional<DataHora> TextoParaData(const std::string& texto, const FormatoPrograma& fp);
std::optional<DataHora> TextoParaHora(const std::string& texto, const FormatoPrograma& fp);
std::optional<DataHora> TextoParaDataHora(const std::string& texto, const FormatoPrograma& fp);
// A format object with the fixed formats of the program's files: "dd/mm/yyyy", "hh:nn:ss",
// "/" and ":", and the program's current decimal separator and names.
FormatoPrograma FormatoArquivo();

// printf-style number formats with the program's decimal separator: "%f" has 2 decimals.
// The value is taken to 15 significant digits and then rounded half away from zero, so 12.345
// gives "12,35"; decimals are kept within 0..18; no "-" on a value that rounds to zero.
std::string FormataNumero(double valor, int casas);
// Text to number with the program's decimal separator; nullopt when it is not a number.
std::optional<double> TextoParaNumero(const std::string& texto);
std::string FormataNumero(double valor, int casas, char separador);
std::optional<double> TextoParaNumero(const std::string& texto, char separador);

// The fixed forms of the program's files, without building texts. The appends give the bytes
// FormataNumero and FormataDataHora give with the file formats ("dd/mm/yyyy", "hh:nn:ss",
// "dd/mm/yyyy hh:nn:ss", only the date at midnight when `meiaNoiteSoData`).
void AnexaNumeroFixo(std::string& out, double valor, int casas, char separador);
void AnexaDataArquivo(std::string& out, DataHora d);
void AnexaHoraArquivo(std::string& out, DataHora d);
void AnexaMomentoArquivo(std::string& out, DataHora d, bool meiaNoiteSoData);
// A value line: TextoParaNumero with "." or "," as the decimal separator.
std::optional<double> NumeroArquivo(std::string_view texto);
// The date, time and moment lines of the program's files, whole in their fixed forms:
// "dd/mm/yyyy" (two-digit day and month, four-digit year, a real calendar day), "hh:nn:ss"
// (24-hour), and "dd/mm/yyyy hh:nn:ss", or the date alone when `soDataAceita` (a chart file
// writes midnight so). Blanks around are allowed; anything shorter, longer or out of range is
// nothing, so a line cut short ("01/03/200") is never read as another date.
std::optional<DataHora> DataArquivo(std::string_view texto);
std::optional<DataHora> HoraArquivo(std::string_view texto);
std::optional<DataHora> MomentoArquivo(std::string_view texto, bool soDataAceita);

// Logger time (seconds since 01/01/2000 00:00:00) to date-time and back. Both force the
// program's date formats, as every conversion of logger times does. DataParaSegundos rounds to
// the nearest second and clamps to what a logger can hold (01/01/2000 to 2^32 - 1 seconds).
DataHora SegundosParaData(uint32_t segundos);
uint32_t DataParaSegundos(DataHora d);

}  // namespace dativa
