// The two small pictures of the report's header band, painted by the program itself so they
// stay sharp at any printer resolution.
#pragma once

class QPainter;
class QRectF;

namespace dativa {

// A table with a maroon header row: the list report (the list window's colour).
void DesenhaFiguraDados(QPainter& p, const QRectF& area);
// A teal disc with a white "i": the information report (the information window's colour).
void DesenhaFiguraInform(QPainter& p, const QRectF& area);

}  // namespace dativa
