// The pages of a PDF file Qt wrote: its page objects, counted in the file's bytes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace teste {

inline int PaginasPdf(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = arquivo.readAll();
    int paginas = 0;
    for (qsizetype i = bytes.indexOf("/Type /Page"); i >= 0;
         i = bytes.indexOf("/Type /Page", i + 1))
        if (i + 11 >= bytes.size() || bytes[i + 11] != 's') ++paginas;
    return paginas;
}

}  // namespace teste
