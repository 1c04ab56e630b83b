// Fuzz target of the identity card's reading: any text given to LireXml.
// Whatever it holds, the read answers; a card read writes a document that
// reads back into the same card.
#include "core/testing/Fuzz.h"
#include "model/serveur/CarteIdentiteBaseKS.h"

KS_FUZZ(CarteIdentiteBaseKS) {
  using namespace ks;
  TCarteIdentiteKS carte;
  carte.LireXml(QString::fromUtf8(reinterpret_cast<const char*>(Donnees), qsizetype(Taille)));
  // Texts XML cannot hold are not compared (the card keeps what it read).
  for (const QChar c : carte.NomBaseOriginal)
    if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return;
  TCarteIdentiteKS relue;
  relue.LireXml(carte.EnXml());
  KS_FUZZ_VERIFIER(relue.MemesValeurs(carte));
}

KS_FUZZ_GRAINES(CarteIdentiteBaseKS) {
  ks::TCarteIdentiteKS carte;
  carte.NbNotes = 12;
  carte.AvecGestionEleves = true;
  carte.NomBaseOriginal = QStringLiteral("a<b");
  Graines.append(carte.EnXml().toUtf8());
  Graines.append(QByteArray("<CARTEIDENTITE><VERSION/><NBCOURS>3</NBCOURS><DATEECRITURE>2020-01-02T03:04:05"
                            "</DATEECRITURE></CARTEIDENTITE>"));
}
