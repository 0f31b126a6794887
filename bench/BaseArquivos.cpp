/*
 * Writes and reads the reading lines of a chart file by hand, so that benchmarks can compare the
 * program's own writer and reader against them. EscreveLeiturasBase formats each reading into a
 * stack buffer as three CR LF lines (value 1, value 2, then date and time) and appends the buffer
 * to one string. LeLeiturasBase walks the bytes line by line and rebuilds the readings.
 * LeiturasDoDtv cuts a whole file down to the span those two work on. Moments are days since
 * 30/12/1899, moved by 25569 days onto the 1970 epoch that std::chrono counts from.
 */
#include "BaseArquivos.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>

namespace dativa::bancada {
namespace {

// Days from 30/12/1899 to 1/1/1970, so a moment of 25569.5 is noon on 1/1/1970.
constexpr double kDias1899Ate1970 = 25569;

// Correct only for v in 0..99; the year goes through it as two halves.
char* DoisDigitos(char* p, unsigned v) {
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
    return p + 2;
}

// to_chars in fixed form always writes '.', so that character is overwritten at its known place,
// casas + 1 from the end: 12.5 with two decimals gives "12.50", fim[-3] is the '.', and ',' turns
// it into "12,50". With no decimals there is no point to replace.
char* Valor(char* p, double v, int casas, char separador) {
    char* fim = std::to_chars(p, p + 48, v, std::chars_format::fixed, casas).ptr;
    if (casas > 0) fim[-casas - 1] = separador;
    return fim;
}

}  // namespace

std::string EscreveLeiturasBase(std::span<const LEITURA> leituras, int casas1, int casas2,
                                char separador, bool meiaNoiteSoData) {
    std::string out;
    // An estimate of the bytes per reading, to spare most regrowth; each reading is built in a
    // 128-byte buffer first.
    out.reserve(leituras.size() * 48);
    for (const LEITURA& l : leituras) {
        char linha[128];
        char* p = linha;
        p = Valor(p, l.Valor1, casas1, separador);
        *p++ = '\r';
        *p++ = '\n';
        p = Valor(p, l.Valor2, casas2, separador);
        *p++ = '\r';
        *p++ = '\n';
        using namespace std::chrono;
        // To the millisecond, then the whole seconds of it, as the files keep them.
        const long long ms = std::llround((l.Momento - kDias1899Ate1970) * 86400000.0);
        // Division truncates toward zero, so one is taken off when the remainder is negative,
        // which keeps moments before 1970 flooring correctly: -1500 ms gives -1 - 1 = -2 s.
        const long long segundos = ms / 1000 - (ms % 1000 < 0);
        const auto dia = floor<days>(sys_seconds{seconds{segundos}});
        const year_month_day data{dia};
        const auto ano = static_cast<unsigned>(static_cast<int>(data.year()));
        p = DoisDigitos(p, static_cast<unsigned>(data.day()));
        *p++ = '/';
        p = DoisDigitos(p, static_cast<unsigned>(data.month()));
        *p++ = '/';
        p = DoisDigitos(DoisDigitos(p, ano / 100), ano % 100);
        // Seconds since midnight, 0..86399, because the day was floored: 25569.75 gives 64800 s,
        // written as 18:00:00.
        const auto s = static_cast<unsigned>(segundos - dia.time_since_epoch().count() * 86400LL);
        // With meiaNoiteSoData, a moment at exactly midnight is written as the date alone.
        if (!meiaNoiteSoData || s != 0) {
            *p++ = ' ';
            p = DoisDigitos(p, s / 3600);
            *p++ = ':';
            p = DoisDigitos(p, s / 60 % 60);
            *p++ = ':';
            p = DoisDigitos(p, s % 60);
        }
        *p++ = '\r';
        *p++ = '\n';
        out.append(linha, p);
    }
    return out;
}

std::string_view LeLeiturasBase(std::string_view bytes, size_t quantas,
                                std::vector<LEITURA>& leituras) {
    size_t pos = 0;
    // Gives the next line without its LF and any trailing CR; when no LF is left it gives the rest
    // and moves pos past the end.
    auto linha = [&]() {
        const char* fim =
            static_cast<const char*>(std::memchr(bytes.data() + pos, '\n', bytes.size() - pos));
        const size_t ate = fim ? static_cast<size_t>(fim - bytes.data()) : bytes.size();
        std::string_view l = bytes.substr(pos, ate - pos);
        pos = ate + 1;
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        return l;
    };
    // At most 32 characters are copied so the first comma can become a point, letting from_chars
    // take either separator; if nothing parses, the value stays 0.
    auto valor = [](std::string_view l) {
        char buf[32];
        const size_t n = std::min(l.size(), sizeof buf);
        std::memcpy(buf, l.data(), n);
        if (char* virgula = static_cast<char*>(std::memchr(buf, ',', n))) *virgula = '.';
        double v = 0;
        std::from_chars(buf, buf + n, v);
        return v;
    };
    // Two ASCII digits as a number, with no checks on them.
    auto dois = [](const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); };
    leituras.clear();
    leituras.reserve(quantas);
    for (size_t i = 0; i < quantas && pos < bytes.size(); ++i) {
        const double v1 = valor(linha());
        const double v2 = valor(linha());
        const std::string_view m = linha();
        using namespace std::chrono;
        // The date sits at fixed places, dd/mm/yyyy: "01/02/2025" gives day 1, month 2, year 20 *
        // 100 + 25.
        const year_month_day ymd{year{dois(&m[6]) * 100 + dois(&m[8])},
                                 month{static_cast<unsigned>(dois(&m[3]))},
                                 day{static_cast<unsigned>(dois(&m[0]))}};
        double momento = sys_days{ymd}.time_since_epoch().count() + kDias1899Ate1970;
        // A time is read only when the line is long enough for "dd/mm/yyyy hh:mm:ss"; a date alone
        // stands for midnight.
        if (m.size() >= 19)
            momento += (dois(&m[11]) * 3600 + dois(&m[14]) * 60 + dois(&m[17])) / 86400.0;
        leituras.push_back({v1, v2, momento});
    }
    // pos can be one past the end after a last line without LF, hence the min.
    return bytes.substr(std::min(pos, bytes.size()));
}

std::string_view LeiturasDoDtv(std::string_view arquivo) {
    size_t inicio = 0;
    for (int linha = 0; linha < 23; ++linha)
        inicio = arquivo.find('\n', inicio) + 1;
    size_t fim = arquivo.size();
    for (int linha = 0; linha < 11; ++linha)
        fim = arquivo.rfind('\n', fim - 2) + 1;
    return arquivo.substr(inicio, fim - inicio);
}

}  // namespace dativa::bancada
