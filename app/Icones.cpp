/*
 * Looks a toolbar button's name up in kBotoesComIcone and turns the entry of kIconesProntos at the
 * same position, since both share one order, into an icon.
 */
#include "Icones.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>

#include "IconesProntos.h"

namespace dativa {

QIcon IconeBotao(const QString& nome) {
    const auto botao =
        std::find_if(kBotoesComIcone.begin(), kBotoesComIcone.end(), [&](std::string_view b) {
            return nome == QLatin1StringView(b.data(), static_cast<qsizetype>(b.size()));
        });
    if (botao == kBotoesComIcone.end()) return {};
    const PixelsIcone& pixels =
        kIconesProntos[static_cast<size_t>(botao - kBotoesComIcone.begin())];
    // The image reads the constant pixel array, 4 bytes per pixel, so each row is kLadoIcone × 4
    // bytes long.
    const QImage imagem(reinterpret_cast<const uchar*>(pixels.data()), kLadoIcone, kLadoIcone,
                        kLadoIcone * static_cast<int>(sizeof(uint32_t)),
                        QImage::Format_ARGB32_Premultiplied);
    return QIcon(QPixmap::fromImage(imagem));
}

}  // namespace dativa
