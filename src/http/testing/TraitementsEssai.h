// The request handlers of the tests of the HTTP server and of the test host
// (app/testing/HoteHttpEssai.cpp): a fixed body, an echo of the request, a
// deferred answer and a handler that raises.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/objects/Exception.h"
#include "core/system/Horloge.h"
#include "core/system/Stream.h"
#include "http/server/AiguilleurHttp.h"
#include "http/server/EchangeConnexionHttp.h"

namespace ks::test {

// A text/html page of exactly 1 KiB (the test host's and the benchmark's).
inline QByteArray PageEssai1Kio() {
  QByteArray page = "<!DOCTYPE html><html><head><title>Essai</title></head><body>";
  while (page.size() < 1024 - 14) page += "<p>Emploi du temps de la semaine 12</p>";
  page.truncate(1024 - 14);
  return page + "</body></html>";
}

// ACorps as ATypeContenu ("text/html").
class TTraitementFixeEssai : public TTraitementRequeteHttp {
 public:
  TTraitementFixeEssai(QByteArray ACorps, QString ATypeContenu)
      : FCorps(std::move(ACorps)), FTypeContenu(std::move(ATypeContenu)) {}
  void ComposerReponse(IConnexionHttp* AConnexion) override {
    ++Appels;
    AConnexion->SetContentType(FTypeContenu);
    AConnexion->SetFluxReponse(std::make_unique<TMemoryStream>(std::vector<uint8_t>(FCorps.begin(), FCorps.end())));
  }
  int Appels = 0;

 private:
  QByteArray FCorps;
  QString FTypeContenu;
};

// A text/plain line that says what came: "<verb> <relative URL> p=<parameter
// p> corps=<body bytes>".
class TTraitementEchoEssai : public TTraitementRequeteHttp {
 public:
  void ComposerReponse(IConnexionHttp* AConnexion) override {
    AConnexion->SetContentType(QStringLiteral("text/plain"));
    AConnexion->SetContenuReponse(QStringLiteral("%1 %2 p=%3 corps=%4")
                                      .arg(AConnexion->GetNomVerbe(), AConnexion->GetUrlTraitement(),
                                           AConnexion->GetParametre(QStringLiteral("p")))
                                      .arg(AConnexion->GetContenuRequete().size()));
  }
};

// Deferred until the parameter "ms" (milliseconds of the clock in force)
// has passed since the first call, or until Liberer: then "fin apres <calls>".
// With the parameter "statut", that status is set together with the deferral.
class TTraitementDiffereEssai : public TTraitementRequeteHttp {
 public:
  // When an exchange's deferral began, kept on the exchange.
  class TDebutDiffereEssai : public TObject {
    KS_CLASSE(TDebutDiffereEssai, TObject)
   public:
    uint32_t Debut = 0;
  };

  void ComposerReponse(IConnexionHttp* AConnexion) override {
    ++Appels;
    auto* debut = static_cast<TDebutDiffereEssai*>(AConnexion->GetObjetAssocie(TDebutDiffereEssai::Class()));
    if (!debut) {
      debut = new TDebutDiffereEssai;
      debut->Debut = Horloge().Ticks();
      AConnexion->AssocierObjet(TDebutDiffereEssai::Class(), debut, true);
    }
    const QString statut = AConnexion->GetParametre(QStringLiteral("statut"));
    if (!statut.isEmpty()) AConnexion->SetCodeStatut(uint16_t(statut.toUInt()));
    bool lu = false;
    const uint32_t delai = AConnexion->GetParametre(QStringLiteral("ms")).toUInt(&lu);
    const bool fini = Libere || (lu && uint32_t(Horloge().Ticks() - debut->Debut) >= delai);
    AConnexion->SetTraitementDiffere(!fini);
    if (fini) AConnexion->SetContenuReponse(QStringLiteral("fin apres %1").arg(Appels));
  }
  int Appels = 0;
  bool Libere = false;
};

// Raises an Exception whose message is the parameter "m" (else a text that
// needs escaping).
class TTraitementLeveEssai : public TTraitementRequeteHttp {
 public:
  void ComposerReponse(IConnexionHttp* AConnexion) override {
    const QString message = AConnexion->GetParametre(QStringLiteral("m"));
    throw Exception(message.isEmpty() ? QStringLiteral("<b>perdu</b> & \"rien\"") : message);
  }
};

}  // namespace ks::test
