/*
 * Date-times and numbers as the program shows, reads and stores them. A DataHora is a double
 * counting days from 30/12/1899, with the fraction as the time of day. Decompoe rounds it to the
 * millisecond and clamps it, and the civil-date routines turn that day count into year, month and
 * day. One shared FormatoPrograma from Formato() holds the day and month names from the text table
 * and the separators. The on-screen texts go through Formata and the Leitor-based readers, which
 * follow dataCurta's order. File texts use fixed "dd/mm/yyyy hh:nn:ss" forms, with caches for runs
 * of readings on the same day.
 */
#include "FormatoData.h"

#include "MomentosArquivo.h"
#include "Textos.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace dativa {
namespace {

// The unit of Instante: a date-time rounded to a whole count of these per day.
constexpr int64_t kMsPorDia = 86400000;
// 01/01/0001 and the day after 31/12/9999, as day counts: decoding clamps to them.
constexpr double kDiaMinimo = -693593;
// Exclusive bound: Decompoe moves any value at or past it to the last millisecond of 31/12/9999.
constexpr double kAposUltimoDia = 2958466;

// The text table's day and month names, Sunday and January first.
constexpr int kPrimeiroDia = 265, kPrimeiroMes = 272;
// The long date: the information window's day and month (194), its word before the year (195)
// as a quoted literal, and the year.
constexpr int kFormatoDiaMes = 194, kAntesDoAno = 195;

// Called on first use, by IniciaFormatoDoLocale and by NomesDoIdioma, so the names follow each
// language the text table loads.
void NomesDoTexto(FormatoPrograma& f) {
    for (int i = 0; i < 7; ++i)
        f.nomesDia[i] = Texto(kPrimeiroDia + i);
    for (int i = 0; i < 12; ++i)
        f.nomesMes[i] = Texto(kPrimeiroMes + i);
    const std::string& antes = Texto(kAntesDoAno);
    // A word that itself holds a double quote is wrapped in single quotes, so Formata's literal
    // does not end inside it.
    const char aspa = antes.find('"') == std::string::npos ? '"' : '\'';
    f.dataLonga = Texto(kFormatoDiaMes) + aspa + antes + aspa + "yyyy";
}

FormatoPrograma FormatoInicial() {
    FormatoPrograma f;
    NomesDoTexto(f);
    return f;
}

// Days since 01/01/1970 of a civil date (proleptic Gregorian), and back.
int64_t DiasDesde1970(int64_t ano, int mes, int dia) {
    // The year is counted from March: January and February belong to the year before, so a leap
    // day is the last day of its year.
    ano -= mes <= 2;
    // Floor division into 400-year eras of 146097 days, which also holds for negative years.
    const int64_t era = (ano >= 0 ? ano : ano - 399) / 400;
    const int64_t anoDaEra = ano - era * 400;
    // Day of the March-based year: March gives (0 + 2) / 5 = 0 and April gives (153 + 2) / 5 = 31,
    // after March's 31 days.
    const int64_t diaDoAno = (153 * (mes + (mes > 2 ? -3 : 9)) + 2) / 5 + dia - 1;
    const int64_t diaDaEra = anoDaEra * 365 + anoDaEra / 4 - anoDaEra / 100 + diaDoAno;
    // The offset makes 01/01/1970 day 0: it is taken as day 306 of year 369 in era 4, and 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + diaDaEra - 719468;
}

void CivilDe1970(int64_t z, int& ano, int& mes, int& dia) {
    z += 719468;
    // Same flooring as above, so days before the era's start fall into the era before.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t diaDaEra = z - era * 146097;
    const int64_t anoDaEra =
        (diaDaEra - diaDaEra / 1460 + diaDaEra / 36524 - diaDaEra / 146096) / 365;
    const int64_t diaDoAno = diaDaEra - (365 * anoDaEra + anoDaEra / 4 - anoDaEra / 100);
    const int64_t mp = (5 * diaDoAno + 2) / 153;
    dia = static_cast<int>(diaDoAno - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so values 10 and 11 are January and February of the next civil
    // year, as the next line adds.
    mes = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    ano = static_cast<int>(anoDaEra + era * 400 + (mes <= 2));
}

// Day 0 of a DataHora is 30/12/1899, so 01/01/1970 is day 25569.
constexpr int64_t kDias1899Ate1970 = 25569;

// A date-time as whole days and milliseconds of the day, rounded to the millisecond.
struct Instante {
    // Floor of the day count: it is negative for times before 30/12/1899.
    int64_t dia = 0;
    // Always between 0 and 86399999 once Decompoe has corrected the sign.
    int64_t ms = 0;
};

Instante Decompoe(DataHora d) {
    // NaN and infinities become day 0, 30/12/1899 at midnight.
    if (!std::isfinite(d)) d = 0;
    if (d < kDiaMinimo) d = kDiaMinimo;
    if (d >= kAposUltimoDia) d = kAposUltimoDia - 1.0 / kMsPorDia;
    // Rounding to the whole millisecond here means 0.49999999 of a day and 12:00:00.000 decode the
    // same way.
    const int64_t total = std::llround(d * static_cast<double>(kMsPorDia));
    Instante i;
    i.dia = total / kMsPorDia;
    i.ms = total % kMsPorDia;
    // The division truncates toward zero, so a negative remainder moves back one day. For example,
    // -0.25 gives -21600000 ms, which becomes day -1 at 64800000 ms, that is 18:00.
    if (i.ms < 0) {
        i.ms += kMsPorDia;
        --i.dia;
    }
    return i;
}

// Broken-down date-time: mes from 1 to 12 and diaSemana from 1 (Sunday) to 7, the indices Formata
// uses into the name tables after subtracting 1.
struct Partes {
    int ano, mes, dia, hora, minuto, segundo, ms, diaSemana;
};

Partes PartesDe(DataHora d) {
    const Instante i = Decompoe(d);
    Partes p{};
    CivilDe1970(i.dia - kDias1899Ate1970, p.ano, p.mes, p.dia);
    p.hora = static_cast<int>(i.ms / 3600000);
    p.minuto = static_cast<int>(i.ms / 60000 % 60);
    p.segundo = static_cast<int>(i.ms / 1000 % 60);
    p.ms = static_cast<int>(i.ms % 1000);
    // Day 0 gives (0 + 13) % 7 + 1 = 7, Saturday; the + 7 keeps negative days in range.
    p.diaSemana = static_cast<int>(((i.dia % 7) + 7 + 6) % 7) + 1;  // 30/12/1899 was a Saturday
    return p;
}

void AnexaNumero(std::string& out, int valor, int digitos) {
    char buf[16];
    auto [fim, ec] = std::to_chars(buf, buf + sizeof buf, valor);
    (void)ec;
    // Left-pads with zeros: 5 with two digits gives "05", and 123 with two digits stays "123".
    for (int n = static_cast<int>(fim - buf); n < digitos; ++n)
        out += '0';
    out.append(buf, fim);
}

// The first three characters of a UTF-8 name.
std::string Abreviado(const std::string& nome) {
    size_t fim = 0;
    for (int caracteres = 0; fim < nome.size() && caracteres < 3; ++caracteres) {
        // Each step takes one lead byte and skips its continuation bytes, so "Sábado" gives "Sáb",
        // four bytes for three characters.
        ++fim;
        while (fim < nome.size() && (static_cast<unsigned char>(nome[fim]) & 0xC0) == 0x80)
            ++fim;
    }
    return nome.substr(0, fim);
}

char Maiuscula(char c) {
    // ASCII only: accented letters are left as they are.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// False when the text ends before the prefix does; the comparison ignores ASCII case.
bool ComecaSemCaixa(const std::string& s, size_t pos, const char* prefixo) {
    for (size_t k = 0; prefixo[k]; ++k)
        if (pos + k >= s.size() || Maiuscula(s[pos + k]) != Maiuscula(prefixo[k])) return false;
    return true;
}

// Whether an am/pm marker follows in the format, outside quoted literals: then "h" is 12-hour.
bool DozeHorasAdiante(const std::string& f, size_t pos) {
    for (size_t i = pos; i < f.size(); ++i) {
        // Skips a quoted literal; a quote that never closes ends the search with no marker.
        if (f[i] == '"' || f[i] == '\'') {
            const size_t fecha = f.find(f[i], i + 1);
            if (fecha == std::string::npos) return false;
            i = fecha;
        } else if (ComecaSemCaixa(f, i, "am/pm") || ComecaSemCaixa(f, i, "a/p") ||
                   ComecaSemCaixa(f, i, "ampm")) {
            return true;
        }
    }
    return false;
}

void Formata(std::string& out, const std::string& f, const Partes& p, const FormatoPrograma& fp,
             int profundidade) {
    // Formats that name other formats ("c", "ddddd", "t") go two levels deep at most, so a
    // format that names itself cannot loop.
    if (profundidade > 2) return;
    // The last letter token seen, so that "m" right after an "h" run (as in "hh:mm") is read as
    // minutes.
    char ultimaLetra = 0;
    size_t i = 0;
    while (i < f.size()) {
        const char inicial = f[i];
        char token = Maiuscula(inicial);
        // A token is a run of one repeated character, and conta is its length: "yyyy" is one Y
        // token with conta 4.
        size_t conta = 1;
        while (i + conta < f.size() && f[i + conta] == inicial)
            ++conta;
        if (token >= 'A' && token <= 'Z') {
            // Only a letter token updates ultimaLetra, so the ':' between "hh" and "mm" does not
            // break this rule.
            if (token == 'M' && ultimaLetra == 'H') token = 'N';
            ultimaLetra = token;
        }
        switch (token) {
            case '"':
            case '\'': {
                // The text between the quotes is copied without the quotes; an unclosed quote
                // copies the rest of the format.
                const size_t fecha = f.find(inicial, i + 1);
                const size_t fim = fecha == std::string::npos ? f.size() : fecha;
                out.append(f, i + 1, fim - i - 1);
                i = fecha == std::string::npos ? f.size() : fecha + 1;
                continue;
            }
            case 'Y':
                // "y" and "yy" give the last two digits (1987 gives "87"), and three or more give
                // four digits.
                if (conta <= 2)
                    AnexaNumero(out, p.ano % 100, 2);
                else
                    AnexaNumero(out, p.ano, 4);
                break;
            case 'M':
                // "m" and "mm" give the number, "mmm" the first three characters of the name, and
                // "mmmm" or longer the full name.
                if (conta <= 2)
                    AnexaNumero(out, p.mes, static_cast<int>(conta));
                else if (conta == 3)
                    out += Abreviado(fp.nomesMes[p.mes - 1]);
                else
                    out += fp.nomesMes[p.mes - 1];
                break;
            case 'D':
                // "ddd" and "dddd" name the weekday; "ddddd" is the whole short date and six or
                // more the long date.
                if (conta <= 2)
                    AnexaNumero(out, p.dia, static_cast<int>(conta));
                else if (conta == 3)
                    out += Abreviado(fp.nomesDia[p.diaSemana - 1]);
                else if (conta == 4)
                    out += fp.nomesDia[p.diaSemana - 1];
                else if (conta == 5)
                    Formata(out, fp.dataCurta, p, fp, profundidade + 1);
                else
                    Formata(out, fp.dataLonga, p, fp, profundidade + 1);
                break;
            case 'H': {
                int hora = p.hora;
                // 12-hour form when an am/pm marker comes later: 0 gives 12 and 15 gives 3.
                if (DozeHorasAdiante(f, i + conta)) {
                    hora %= 12;
                    if (hora == 0) hora = 12;
                }
                AnexaNumero(out, hora, conta >= 2 ? 2 : 1);
                break;
            }
            case 'N':
                AnexaNumero(out, p.minuto, conta >= 2 ? 2 : 1);
                break;
            case 'S':
                AnexaNumero(out, p.segundo, conta >= 2 ? 2 : 1);
                break;
            case 'Z':
                // Milliseconds with "z" are unpadded; with "zz" or longer they are padded to three
                // digits.
                AnexaNumero(out, p.ms, conta >= 2 ? 3 : 1);
                break;
            case 'T':
                // "t" gives the short time and "tt" or longer the long time.
                Formata(out, conta == 1 ? fp.horaCurta : fp.horaLonga, p, fp, profundidade + 1);
                break;
            case 'C':
                Formata(out, fp.dataCurta, p, fp, profundidade + 1);
                // "c" adds the time only when it is not exactly midnight.
                if (p.hora || p.minuto || p.segundo || p.ms) {
                    out += ' ';
                    Formata(out, fp.horaLonga, p, fp, profundidade + 1);
                }
                break;
            case 'A':
                if (ComecaSemCaixa(f, i, "am/pm")) {
                    // Copies the marker's own letters from the format, so "AM/PM" at 15:00 writes
                    // "PM" and "am/pm" writes "pm".
                    out.append(f, p.hora < 12 ? i : i + 3, 2);
                    // conta becomes the marker's length, so the i += conta below steps over the
                    // whole marker.
                    conta = 5;
                } else if (ComecaSemCaixa(f, i, "a/p")) {
                    out += f[p.hora < 12 ? i : i + 2];
                    conta = 3;
                } else if (ComecaSemCaixa(f, i, "ampm")) {
                    out += p.hora < 12 ? "AM" : "PM";
                    conta = 4;
                } else {
                    // An "a" that starts no marker is copied as it stands.
                    out.append(conta, inicial);
                }
                break;
            case '/':
                // Each '/' and ':' in the format is replaced by the program's own separator.
                out.append(conta, fp.separadorData);
                break;
            case ':':
                out.append(conta, fp.separadorHora);
                break;
            default:
                out.append(conta, inicial);
                break;
        }
        i += conta;
    }
}

// Cursor over a text being parsed.
struct Leitor {
    // A reference: the text must outlive the Leitor, which the Texto* functions keep by parsing a
    // local copy.
    const std::string& s;
    size_t pos = 0;

    void PulaBrancos() {
        while (pos < s.size() && s[pos] == ' ')
            ++pos;
    }
    bool Fim() const { return pos >= s.size(); }
    bool Caractere(char c) {
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // 1 to maxDigitos decimal digits; the number of digits read, 0 when there is none.
    int Numero(int maxDigitos, int& valor) {
        int n = 0;
        valor = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // Too many digits fail the whole number rather than stopping early: "123" with two
            // digits allowed gives 0.
            if (++n > maxDigitos) return 0;
            valor = valor * 10 + (s[pos++] - '0');
        }
        return n;
    }
};

// Order of day, month and year in a short date format: "DMY", "MDY" or "YMD".
std::string OrdemData(const std::string& formato) {
    std::string ordem;
    // Collects the first D, M and Y outside quotes: "yyyy-mm-dd" gives "YMD".
    for (size_t i = 0; i < formato.size(); ++i) {
        const char c = formato[i];
        if (c == '"' || c == '\'') {
            const size_t fecha = formato.find(c, i + 1);
            if (fecha == std::string::npos) break;
            i = fecha;
            continue;
        }
        const char u = Maiuscula(c);
        if ((u == 'D' || u == 'M' || u == 'Y') && ordem.find(u) == std::string::npos) ordem += u;
    }
    // A format that lacks one of the three letters is read as day, month, year.
    return ordem.size() == 3 ? ordem : "DMY";
}

// A two-digit year falls in the 100 years that end 50 years after the current one.
int AnoDeDoisDigitos(int aa) {
    int anoAtual, mes, dia;
    DecodificaData(Agora(), anoAtual, mes, dia);
    // If the current year were 2030, the window would start at 1980: "85" gives 1985, and "20"
    // gives 1920 + 100 = 2020.
    const int pivo = anoAtual - 50;
    int ano = pivo / 100 * 100 + aa;
    if (ano < pivo) ano += 100;
    return ano;
}

std::optional<DataHora> LeData(Leitor& l, const FormatoPrograma& fp) {
    const std::string ordem = OrdemData(fp.dataCurta);
    int valores[3] = {0, 0, 0};
    int digitos[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        // Fields must be joined by the program's date separator and nothing else.
        if (k > 0 && !l.Caractere(fp.separadorData)) return std::nullopt;
        // The year field takes up to four digits and the others two.
        digitos[k] = l.Numero(ordem[k] == 'Y' ? 4 : 2, valores[k]);
        if (digitos[k] == 0) return std::nullopt;
    }
    int ano = 0, mes = 0, dia = 0;
    for (int k = 0; k < 3; ++k) {
        if (ordem[k] == 'D') dia = valores[k];
        if (ordem[k] == 'M') mes = valores[k];
        // A year written with one or two digits goes through the window, so "5" and "05" give the
        // same year.
        if (ordem[k] == 'Y') ano = digitos[k] <= 2 ? AnoDeDoisDigitos(valores[k]) : valores[k];
    }
    // Refuses impossible days such as 31/04, and years outside 1 to 9999.
    if (!DataValida(ano, mes, dia)) return std::nullopt;
    return CodificaData(ano, mes, dia);
}

std::optional<DataHora> LeHora(Leitor& l, const FormatoPrograma& fp) {
    int hora = 0, minuto = 0, segundo = 0, ms = 0;
    // The hour and minute are required, while the seconds and milliseconds are optional.
    if (!l.Numero(2, hora) || !l.Caractere(fp.separadorHora) || !l.Numero(2, minuto))
        return std::nullopt;
    if (l.Caractere(fp.separadorHora)) {
        if (!l.Numero(2, segundo)) return std::nullopt;
        // The milliseconds may follow either a point or the decimal separator.
        if (l.Caractere('.') || l.Caractere(fp.separadorDecimal))
            if (!l.Numero(3, ms)) return std::nullopt;
    }
    l.PulaBrancos();
    // Anything after the time must be an AM/PM marker, or the whole time is refused.
    if (!l.Fim()) {
        bool tarde;
        if (ComecaSemCaixa(l.s, l.pos, "AM") || ComecaSemCaixa(l.s, l.pos, "PM")) {
            tarde = Maiuscula(l.s[l.pos]) == 'P';
            l.pos += 2;
        } else if (ComecaSemCaixa(l.s, l.pos, "A") || ComecaSemCaixa(l.s, l.pos, "P")) {
            tarde = Maiuscula(l.s[l.pos]) == 'P';
            l.pos += 1;
        } else {
            return std::nullopt;
        }
        // With a marker the hour must be 1 to 12: 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
        if (hora < 1 || hora > 12) return std::nullopt;
        hora = hora % 12 + (tarde ? 12 : 0);
    }
    // Without a marker, 24-hour values are checked here.
    if (hora > 23 || minuto > 59 || segundo > 59) return std::nullopt;
    return CodificaHora(hora, minuto, segundo, ms);
}

std::string Normaliza(const std::string& texto) {
    // Trims spaces only, not tabs; an all-blank text becomes empty and then fails to parse.
    const size_t ini = texto.find_first_not_of(' ');
    if (ini == std::string::npos) return {};
    return texto.substr(ini, texto.find_last_not_of(' ') - ini + 1);
}

// "-", digits, one decimal separator, digits, fifteen digits at most: the form of every value a
// file holds. The digits' integer and its power of ten are exact doubles, so their quotient is
// the correctly rounded value, the same that from_chars gives; anything else is nothing here.
std::optional<double> NumeroCurto(std::string_view s, char separador, bool pontoOuVirgula) {
    // Every power up to 1e15 and every 15-digit integer are exact doubles, which is why the count
    // below stops at 15.
    static constexpr double kPotencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Skips a leading minus; the sign is applied to the quotient at the end.
    size_t i = !s.empty() && s[0] == '-';
    int64_t digitos = 0;
    int contagem = 0, decimais = -1;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            // A sixteenth digit sends the text to the general path in NumeroDoTexto.
            if (++contagem > 15) return std::nullopt;
            digitos = digitos * 10 + (c - '0');
            if (decimais >= 0) ++decimais;
        } else if (decimais < 0 && (c == separador || (pontoOuVirgula && (c == '.' || c == ',')))) {
            decimais = 0;
        } else {
            return std::nullopt;
        }
    }
    if (contagem == 0) return std::nullopt;
    // "-12.5" gives 125 / 10 = 12.5, then the sign. "7." and ".5" also pass, as 7 and 0.5.
    const double valor = static_cast<double>(digitos) / kPotencias[std::max(decimais, 0)];
    return s[0] == '-' ? -valor : valor;
}

// Sign, digits, one decimal separator, digits, an optional exponent, blanks around: nothing
// else. With `pontoOuVirgula` a "." or a "," is the separator, as the files' value lines have it.
std::optional<double> NumeroDoTexto(std::string_view s, char separador, bool pontoOuVirgula) {
    // Lines as the files write them have no blanks around: trimmed only when they do.
    if (!s.empty() && (s.front() == ' ' || s.back() == ' ')) {
        const size_t ini = s.find_first_not_of(' ');
        if (ini == std::string_view::npos) return std::nullopt;
        s = s.substr(ini, s.find_last_not_of(' ') - ini + 1);
    }
    if (s.empty()) return std::nullopt;
    if (const auto curto = NumeroCurto(s, separador, pontoOuVirgula)) return curto;
    // The number rewritten with a point, in place on the stack for any line a file holds.
    char curto[64];
    std::string longo;
    char* normal = curto;
    // The rewritten text is never longer than the input, since each input character gives at most
    // one character, so s.size() bytes are enough.
    if (s.size() >= sizeof curto) {
        longo.resize(s.size());
        normal = longo.data();
    }
    size_t n = 0;
    size_t i = 0;
    // A '+' is dropped: from_chars accepts only a minus sign.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') normal[n++] = '-';
        ++i;
    }
    int digitos = 0;
    bool viuSeparador = false;
    for (; i < s.size(); ++i) {
        const bool separa = s[i] == separador || (pontoOuVirgula && (s[i] == '.' || s[i] == ','));
        if (s[i] >= '0' && s[i] <= '9') {
            normal[n++] = s[i];
            ++digitos;
        } else if (separa && !viuSeparador) {
            normal[n++] = '.';
            viuSeparador = true;
        } else {
            break;
        }
    }
    if (digitos == 0) return std::nullopt;
    // An exponent needs at least one digit: "1e" and "1e+" are refused.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        normal[n++] = 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) normal[n++] = s[i++];
        const size_t inicioExpoente = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            normal[n++] = s[i++];
        if (i == inicioExpoente) return std::nullopt;
    }
    // Anything left after the number, such as "12abc", refuses the whole text.
    if (i != s.size()) return std::nullopt;
    double valor = 0;
    auto [fim, ec] = std::from_chars(normal, normal + n, valor);
    // A value beyond the double range makes from_chars report result_out_of_range, so it is
    // refused here.
    if (ec != std::errc() || fim != normal + n || !std::isfinite(valor)) return std::nullopt;
    return valor;
}

// Two digits from `p`; -1 when either is not a digit.
int DoisDigitos(const char* p) {
    // Reads p[0] and p[1], so the caller must have checked that both exist.
    if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9') return -1;
    return (p[0] - '0') * 10 + (p[1] - '0');
}

void AnexaDoisDigitos(std::string& out, int v) {
    // Expects 0 to 99; larger values do not give two digits.
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
}

void AnexaData(std::string& out, const Partes& p) {
    AnexaDoisDigitos(out, p.dia);
    out += '/';
    AnexaDoisDigitos(out, p.mes);
    out += '/';
    // Four-digit year as two pairs: year 5 gives "0005".
    AnexaDoisDigitos(out, p.ano / 100);
    AnexaDoisDigitos(out, p.ano % 100);
}

void AnexaHora(std::string& out, const Partes& p) {
    AnexaDoisDigitos(out, p.hora);
    out += ':';
    AnexaDoisDigitos(out, p.minuto);
    out += ':';
    AnexaDoisDigitos(out, p.segundo);
}

// Returns the position after the two digits, so calls can be chained.
char* EscreveDoisDigitos(char* p, int v) {
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
    return p + 2;
}

// The language part of a locale name: "pt" of "pt_BR.UTF-8".
std::string Idioma(const char* nome) {
    // A null name gives an empty language. "C" stays "C", which is not "pt".
    std::string s = nome ? nome : "";
    return s.substr(0, s.find_first_of("_.@"));
}

const char* NomeLocale(const char* categoria) {
    // The usual precedence: LC_ALL over the category over LANG, with empty values skipped.
    for (const char* var : {"LC_ALL", categoria, "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "C";
}

}  // namespace

// One instance shared by every caller; the first call reads the day and month names from the text
// table.
FormatoPrograma& Formato() {
    static FormatoPrograma formato = FormatoInicial();
    return formato;
}

void IniciaFormatoDoLocale() {
    FormatoPrograma& f = Formato();
    // Reloads the names too, so this also serves after the language changes.
    NomesDoTexto(f);
    // A locale that is named but not installed still tells its language.
    char separador = Idioma(NomeLocale("LC_NUMERIC")) == "pt" ? ',' : '.';
    if (locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr))) {
        const char* radix = nl_langinfo_l(RADIXCHAR, loc);
        // An installed locale's radix replaces the default only when it is a single ',' or '.'.
        if (radix && (radix[0] == ',' || radix[0] == '.') && radix[1] == '\0') separador = radix[0];
        freelocale(loc);
    }
    // Only the decimal separator is set; the date and time formats are left as they are.
    f.separadorDecimal = separador;
}

// Refreshes the names only; the separators stay as they were.
void NomesDoIdioma() {
    NomesDoTexto(Formato());
}

char SeparadorMilhar(char separadorDecimal) {
    // The text table's language chooses the separator: '.' for Portuguese, ',' otherwise.
    const char doIdioma = Idioma(Texto(kIdiomaTextos).c_str()) == "pt" ? '.' : ',';
    // '\0' means there is no thousands separator; it is used when the two would clash, as with
    // Portuguese and a '.' decimal.
    return doIdioma == separadorDecimal ? '\0' : doIdioma;
}

// Changes the shared format itself, so every later display and reading uses the file's fixed
// forms.
void ForcaFormatosData() {
    FormatoPrograma& f = Formato();
    f.dataCurta = "dd/mm/yyyy";
    f.horaLonga = "hh:nn:ss";
    f.separadorData = '/';
    f.separadorHora = ':';
}

// A copy with the file's fixed forms; the shared format is left as it is.
FormatoPrograma FormatoArquivo() {
    FormatoPrograma f = Formato();
    f.dataCurta = "dd/mm/yyyy";
    f.horaLonga = "hh:nn:ss";
    f.separadorData = '/';
    f.separadorHora = ':';
    return f;
}

bool DataValida(int ano, int mes, int dia) {
    if (ano < 1 || ano > 9999 || mes < 1 || mes > 12 || dia < 1) return false;
    static constexpr int kDiasNoMes[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2000 is a leap year but 1900 is not, so 29/02/1900 is refused.
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return dia <= kDiasNoMes[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

DataHora CodificaData(int ano, int mes, int dia) {
    return static_cast<DataHora>(DiasDesde1970(ano, mes, dia) + kDias1899Ate1970);
}

DataHora CodificaHora(int hora, int minuto, int segundo, int milissegundo) {
    // Counted in whole milliseconds, then divided by the day length: 12:00 gives 0.5.
    const int64_t ms = ((hora * 60LL + minuto) * 60 + segundo) * 1000 + milissegundo;
    return static_cast<double>(ms) / kMsPorDia;
}

void DecodificaData(DataHora d, int& ano, int& mes, int& dia) {
    CivilDe1970(Decompoe(d).dia - kDias1899Ate1970, ano, mes, dia);
}

void DecodificaHora(DataHora d, int& hora, int& minuto, int& segundo, int& milissegundo) {
    const Partes p = PartesDe(d);
    hora = p.hora;
    minuto = p.minuto;
    segundo = p.segundo;
    milissegundo = p.ms;
}

int DiaDaSemana(DataHora d) {
    return PartesDe(d).diaSemana;
}

DataHora Agora() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    // Local wall-clock time; nanoseconds are truncated to milliseconds.
    return CodificaData(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           CodificaHora(local.tm_hour, local.tm_min, local.tm_sec,
                        static_cast<int>(ts.tv_nsec / 1000000));
}

std::string FormataDataHora(const std::string& formato, DataHora d, const FormatoPrograma& fp) {
    std::string out;
    out.reserve(formato.size() + 16);
    Formata(out, formato, PartesDe(d), fp, 0);
    return out;
}

std::string FormataDataHora(const std::string& formato, DataHora d) {
    return FormataDataHora(formato, d, Formato());
}

std::optional<DataHora> TextoParaData(const std::string& texto, const FormatoPrograma& fp) {
    const std::string s = Normaliza(texto);
    Leitor l{s};
    auto data = LeData(l, fp);
    // Trailing text after a valid date refuses the whole text.
    if (!data || !l.Fim()) return std::nullopt;
    return data;
}

std::optional<DataHora> TextoParaHora(const std::string& texto, const FormatoPrograma& fp) {
    const std::string s = Normaliza(texto);
    Leitor l{s};
    auto hora = LeHora(l, fp);
    if (!hora || !l.Fim()) return std::nullopt;
    return hora;
}

std::optional<DataHora> TextoParaDataHora(const std::string& texto, const FormatoPrograma& fp) {
    const std::string s = Normaliza(texto);
    Leitor l{s};
    auto data = LeData(l, fp);
    if (!data) return std::nullopt;
    if (l.Fim()) return data;
    // A time must be set off from the date by at least one space; a date alone is accepted as
    // midnight.
    if (!l.Caractere(' ')) return std::nullopt;
    l.PulaBrancos();
    auto hora = LeHora(l, fp);
    if (!hora || !l.Fim()) return std::nullopt;
    return *data + *hora;
}

std::optional<DataHora> TextoParaData(const std::string& texto) {
    return TextoParaData(texto, Formato());
}
std::optional<DataHora> TextoParaHora(const std::string& texto) {
    return TextoParaHora(texto, Formato());
}
std::optional<DataHora> TextoParaDataHora(const std::string& texto) {
    return TextoParaDataHora(texto, Formato());
}

void AnexaNumeroFixo(std::string& out, double valor, int casas, char separador) {
    if (std::isnan(valor)) {
        out += "NAN";
        return;
    }
    if (std::isinf(valor)) {
        out += valor < 0 ? "-INF" : "INF";
        return;
    }
    // Decimals are clamped to the range 0 to 18, the limit the digit buffer allows for.
    casas = casas < 0 ? 0 : (casas > 18 ? 18 : casas);
    // Round the way the program always has: to 15 significant digits first, then half away
    // from zero at the requested decimals, so 12.345 gives 12.35 although its binary value is
    // a hair below.
    char cientifico[40];
    // Precision 14 in scientific form gives 15 significant digits. For example, 12.345 gives
    // "1.23450000000000e+01".
    const auto [fimCientifico, ec] =
        std::to_chars(cientifico, cientifico + sizeof cientifico, std::fabs(valor),
                      std::chars_format::scientific, 14);
    (void)ec;
    // "d.dddddddddddddde±x": 15 digits of mantissa, then the exponent.
    const char* e = std::find(cientifico, fimCientifico, 'e');
    int expoente = 0;
    // Steps over the exponent's '+', which from_chars would not take.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), fimCientifico, expoente);
    // Digits with the decimal point after position `ponto`: at most 325 leading zeros or 309
    // integer digits, then 18 decimals and the rounding digit.
    char digitos[400];
    size_t n = 0;
    // The number of integer digits: an exponent of 1 puts the point after two digits.
    int ponto = expoente + 1;
    // A value below 1 gets leading zeros. For example, 0.05 has exponent -2, so two zeros go
    // first: "005…", with the point after the first zero.
    if (ponto <= 0) {
        for (int z = 0; z < 1 - ponto; ++z)
            digitos[n++] = '0';
        ponto = 1;
    }
    digitos[n++] = cientifico[0];
    for (const char* c = cientifico + 2; c < e; ++c)
        digitos[n++] = *c;
    const size_t manter = static_cast<size_t>(ponto + casas);
    while (n < manter + 1)
        digitos[n++] = '0';
    // The digit just past the kept decimals decides the rounding: for 12.345 with two decimals it
    // is the '5', so 1234 becomes 1235.
    const bool sobe = digitos[manter] >= '5';
    n = manter;
    // A carry through nines can add a digit: 9.999 with two decimals becomes "0000", gains a
    // leading '1', and gives "10.00".
    if (sobe) {
        size_t k = manter;
        while (k > 0 && digitos[k - 1] == '9')
            digitos[--k] = '0';
        if (k == 0) {
            std::memmove(digitos + 1, digitos, n++);
            digitos[0] = '1';
            ++ponto;
        } else {
            ++digitos[k - 1];
        }
    }
    size_t inicio = 0;
    // Drops padding zeros but keeps one before the point.
    while (inicio + 1 < static_cast<size_t>(ponto) && digitos[inicio] == '0')
        ++inicio;
    // A minus only when some digit is left: -0.001 with two decimals gives "0.00".
    if (valor < 0 &&
        std::find_if(digitos, digitos + n, [](char c) { return c != '0'; }) != digitos + n)
        out += '-';
    out.append(digitos + inicio, static_cast<size_t>(ponto) - inicio);
    if (casas > 0) {
        out += separador;
        out.append(digitos + ponto, static_cast<size_t>(casas));
    }
}

std::string FormataNumero(double valor, int casas, char separador) {
    std::string out;
    AnexaNumeroFixo(out, valor, casas, separador);
    return out;
}

void AnexaDataArquivo(std::string& out, DataHora d) {
    AnexaData(out, PartesDe(d));
}

void AnexaHoraArquivo(std::string& out, DataHora d) {
    AnexaHora(out, PartesDe(d));
}

// A new MomentosArquivo on each call, so its day cache is not reused between calls here.
void AnexaMomentoArquivo(std::string& out, DataHora d, bool meiaNoiteSoData) {
    char texto[MomentosArquivo::kMaxTexto];
    MomentosArquivo momentos;
    out.append(texto, momentos.Escreve(texto, d, meiaNoiteSoData));
}

// Formats the date part only when the day differs from the last one written and keeps its text in
// data_. A run of readings on one day copies the cached text.
char* MomentosArquivo::Escreve(char* p, DataHora d, bool meiaNoiteSoData) {
    const Instante i = Decompoe(d);
    if (i.dia != dia_) {
        int ano = 0, mes = 0, dia = 0;
        CivilDe1970(i.dia - kDias1899Ate1970, ano, mes, dia);
        char* q = EscreveDoisDigitos(data_, dia);
        *q++ = '/';
        q = EscreveDoisDigitos(q, mes);
        *q++ = '/';
        EscreveDoisDigitos(EscreveDoisDigitos(q, ano / 100), ano % 100);
        dia_ = i.dia;
    }
    std::memcpy(p, data_, sizeof data_);
    p += sizeof data_;
    // Milliseconds are truncated, never rounded, so the seconds field never reaches 60.
    const int segundos = static_cast<int>(i.ms / 1000);
    // Only a time that is exactly midnight to the second leaves the date alone, and only when the
    // caller asks for it.
    if (meiaNoiteSoData && segundos == 0) return p;
    *p++ = ' ';
    p = EscreveDoisDigitos(p, segundos / 3600);
    *p++ = ':';
    p = EscreveDoisDigitos(p, segundos / 60 % 60);
    *p++ = ':';
    return EscreveDoisDigitos(p, segundos % 60);
}

namespace {

// Trims spaces and tabs, unlike Normaliza, which trims spaces only.
std::string_view SemBrancosEmVolta(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

// "dd/mm/yyyy", exactly, a real calendar day.
std::optional<DataHora> DataFixa(std::string_view t) {
    // Exactly ten characters with slashes in place; the year comes from two two-digit halves, so
    // it always has four digits.
    if (t.size() != 10 || t[2] != '/' || t[5] != '/') return std::nullopt;
    const int dia = DoisDigitos(&t[0]), mes = DoisDigitos(&t[3]), seculo = DoisDigitos(&t[6]),
              ano = DoisDigitos(&t[8]);
    if (dia < 0 || mes < 0 || seculo < 0 || ano < 0 || !DataValida(seculo * 100 + ano, mes, dia))
        return std::nullopt;
    return CodificaData(seculo * 100 + ano, mes, dia);
}

// "hh:nn:ss", exactly, 24-hour.
std::optional<DataHora> HoraFixa(std::string_view t) {
    // Eight characters, 24-hour, with no AM/PM and no milliseconds.
    if (t.size() != 8 || t[2] != ':' || t[5] != ':') return std::nullopt;
    const int hora = DoisDigitos(&t[0]), minuto = DoisDigitos(&t[3]), segundo = DoisDigitos(&t[6]);
    if (hora < 0 || minuto < 0 || segundo < 0 || hora > 23 || minuto > 59 || segundo > 59)
        return std::nullopt;
    return CodificaHora(hora, minuto, segundo);
}

// A file's readings come in order, most of them on the day of the one before: that day,
// checked and counted once, is kept with its text.
std::optional<DataHora> DataDoDia(std::string_view t) {
    // A per-thread cache: threads that read files at the same time do not share it.
    thread_local char textoDia[10] = {};
    thread_local DataHora diaLido = 0;
    if (t.size() == sizeof textoDia && std::memcmp(textoDia, t.data(), sizeof textoDia) == 0)
        return diaLido;
    const auto dia = DataFixa(t);
    // Only a valid day is cached, so a bad text is checked again every time.
    if (dia) {
        std::memcpy(textoDia, t.data(), sizeof textoDia);
        diaLido = *dia;
    }
    return dia;
}

}  // namespace

std::optional<DataHora> DataArquivo(std::string_view texto) {
    return DataFixa(SemBrancosEmVolta(texto));
}

std::optional<DataHora> HoraArquivo(std::string_view texto) {
    return HoraFixa(SemBrancosEmVolta(texto));
}

std::optional<DataHora> MomentoArquivo(std::string_view texto, bool soDataAceita) {
    texto = SemBrancosEmVolta(texto);
    // A bare date counts as midnight only when the caller accepts it.
    if (texto.size() == 10 && soDataAceita) return DataDoDia(texto);
    // Otherwise the text must be exactly 19 characters with a single space at position ten.
    if (texto.size() != 19 || texto[10] != ' ') return std::nullopt;
    const auto data = DataDoDia(texto.substr(0, 10));
    const auto hora = HoraFixa(texto.substr(11));
    if (!data || !hora) return std::nullopt;
    return *data + *hora;
}

std::string FormataNumero(double valor, int casas) {
    return FormataNumero(valor, casas, Formato().separadorDecimal);
}

std::optional<double> TextoParaNumero(const std::string& texto, char separador) {
    return NumeroDoTexto(texto, separador, false);
}

// A value may be written with a point or a comma, whichever the writer's locale used.
std::optional<double> NumeroArquivo(std::string_view texto) {
    return NumeroDoTexto(texto, '.', true);
}

std::optional<double> TextoParaNumero(const std::string& texto) {
    return TextoParaNumero(texto, Formato().separadorDecimal);
}

DataHora SegundosParaData(uint32_t segundos) {
    ForcaFormatosData();
    // The seconds count from 01/01/2000 at midnight: 86400 gives 02/01/2000.
    return CodificaData(2000, 1, 1) + segundos / 86400.0;
}

uint32_t DataParaSegundos(DataHora d) {
    ForcaFormatosData();
    const double segundos = std::round((d - CodificaData(2000, 1, 1)) * 86400.0);
    // A date at or before 01/01/2000, or NaN, gives 0.
    if (!(segundos > 0)) return 0;
    // Dates past the 32-bit range are held at its maximum.
    if (segundos >= 4294967295.0) return UINT32_MAX;
    return static_cast<uint32_t>(segundos);
}

}  // namespace dativa
