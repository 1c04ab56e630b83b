// The external files a client sends after a whole base, as tests and the
// fuzz target of their commit write them (network/flux/ReceptionFichiersExternes.h),
// and a planning base whose kinds have their folders in a given folder.
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/testing/StockageEssai.h"

namespace ks::test {

struct TFichierExterneEnvoye {
  uint32_t Genre = 0;
  QString Chemin{};
  QByteArray Contenu{};  // creations only
};

// The commit stream: the deletions, then the creations.
inline QByteArray FluxFichiersExternesEnvoyes(const std::vector<TFichierExterneEnvoye>& ASuppressions,
                                              const std::vector<TFichierExterneEnvoye>& ACreations) {
  TMemoryStream flux;
  {
    Detenu<TBinaryFormatterWithSize> f = NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &flux);
    const auto enregistrement = [&](const TFichierExterneEnvoye& AFichier, uint8_t AActions) {
      f->EcrireCardinal(AFichier.Genre);
      f->EcrireString(AFichier.Chemin);
      f->EcrireByte(AActions);
      f->EcrireString(AFichier.Chemin);
    };
    f->EcrireInteger(int32_t(ASuppressions.size()));
    for (const TFichierExterneEnvoye& fichier : ASuppressions) enregistrement(fichier, 4);
    f->EcrireInteger(int32_t(ACreations.size()));
    for (const TFichierExterneEnvoye& fichier : ACreations) {
      enregistrement(fichier, 1);
      TMemoryStream contenu(std::vector<uint8_t>(fichier.Contenu.begin(), fichier.Contenu.end()));
      f->EcrireFlux(&contenu);
    }
  }
  return QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size()));
}

// A planning base whose external-file kinds have their roots under
// ADossier (the base file "planning.kal" there).
struct TBaseFichiersExternesEssai {
  explicit TBaseFichiersExternesEssai(const QString& ADossier) {
    TXiFichierExterne* table = Stand.Base.Base->XiFichierExterne();
    table->SetInstanciateurConfiguration(
        Nouveau<TInstanciateurConfigurationFichierExterneKS>(Stand.Base.Base.get(), ADossier + QStringLiteral("/Prog")));
    table->InitialiserConfiguration(ADossier + QStringLiteral("/planning.kal"));
  }
  TBaseXiKS* Base() { return Stand.Base.Base.get(); }
  QString Racine(uint32_t AGenre) {
    QString racine;
    Base()->XiFichierExterne()->RepertoireRacineDuGenre(AGenre, racine);
    return racine;
  }

  essai::TStandStockage Stand{{12, 0, 2, 0}};
};

}  // namespace ks::test
