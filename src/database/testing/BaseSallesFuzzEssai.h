// The persisted test base the remote-call fuzz targets read into: four rooms,
// the second deleted (numbers and idents no longer line up), and formatters
// carrying the base's serialisation context.
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "database/testing/NetBaseEssai.h"

namespace ks::essai {

struct TBaseSallesFuzz {
  std::unique_ptr<TBaseEssai> BaseXi = NouvelleBaseXi<TBaseEssai>();
  Ptr<TInstanciateurEssai> Instanciateur = Nouveau<TInstanciateurEssai>();
  TGestionnaireInvocateursMultiples Application;
  Detenu<TNetBaseEssai> Base = NouveauDetenu<TNetBaseEssai>(0, &Application, Instanciateur.get(), 0, BaseXi.get());

  TBaseSallesFuzz() {
    Base->SetVersions({3, 0}, false);
    for (int i = 0; i < 4; ++i) {
      TypeSalle s{0, QStringLiteral("S%1").arg(i), i};
      BaseXi->Salles->CreerArticle(s);
    }
    BaseXi->Salles->SupprimerArticle(1);
  }
  // A formatter over AFlux (which it owns), carrying the base's context.
  Detenu<TBinaryFormatter> Formateur(TMemoryStream* AFlux) {
    auto f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, AFlux);
    f->SetContexteSerialisation(Base->ContexteSerialisation());
    return f;
  }
  Detenu<TBinaryFormatter> Lecteur(const QByteArray& AOctets) {
    return Formateur(new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end())));
  }
};

}  // namespace ks::essai
