// The toolbar's pictures as drawings, 24 × 24 in premultiplied ARGB. They are drawn once, when
// the program is built (gera_icones), and the program loads the pixels ready: antialiased
// drawing of twenty pictures would cost its start about a millisecond.
#pragma once

#include <QImage>
#include <array>
#include <string_view>

namespace dativa {

inline constexpr int kLadoIcone = 24;

// The toolbar buttons that have a picture, by object name.
inline constexpr std::array<std::string_view, 19> kBotoesComIcone = {"SpeedButtonAbrir",
                                                                     "SpeedButtonSalvar",
                                                                     "SpeedButtonImprimir",
                                                                     "SpeedButtonExportar",
                                                                     "SpeedButtonCopiar",
                                                                     "SpeedButtonInformacoes",
                                                                     "SpeedButtonGrafico",
                                                                     "SpeedButtonDados",
                                                                     "SpeedButtonFaixaZoom",
                                                                     "SpeedButtonZoomMais",
                                                                     "SpeedButtonZoomMenos",
                                                                     "SpeedButtonZoom100",
                                                                     "SpeedButtonSobreporGraficos",
                                                                     "SpeedButtonConectar",
                                                                     "SpeedButtonParar",
                                                                     "SpeedButtonColetar",
                                                                     "SpeedButtonMonitorar",
                                                                     "SpeedButtonHelp",
                                                                     "spbDebug"};

// The picture of `botao`; a null image for a name without one.
QImage DesenhaIcone(std::string_view botao);

}  // namespace dativa
