// A bench for the reports of a verification written and read through a
// binary formatter: the rooms table (rooms 1 to 3) with its stored-table
// descriptor, registered as "SALLES" in the serialisation context that the
// formatters carry.
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include <QByteArray>
#include <vector>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "database/resultats/ContexteSerialisation.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/NetXiEssai.h"
#include "database/verification/Verification.h"

namespace ks::essai {

struct TBancRapportVerification {
  TBancRapportVerification() {
    for (int i = 1; i <= 3; ++i) {
      TypeSalle s{0, QStringLiteral("S%1").arg(i), i};
      table->CreerArticle(s);
    }
    contexte->SetObjet(QStringLiteral("SALLES"), netxi.get());
  }
  // The report's written form.
  QByteArray Ecrire(TRapportVerification* ARapport) {
    auto* flux = new TMemoryStream;
    Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
    f->SetContexteSerialisation(contexte.get());
    ARapport->Serialiser(f.get(), TFSTout::Class());
    return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
  }
  // Reads AOctets into the report; what the read raises goes on.
  void Lire(TRapportVerification* ARapport, const QByteArray& AOctets) {
    auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
    Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
    f->SetContexteSerialisation(contexte.get());
    ARapport->Deserialiser(f.get(), TFSTout::Class());
  }

  Ptr<TInfosBaseNetXi> infos = Nouveau<TInfosBaseNetXi>();
  Detenu<TTableSalles> table = NouveauDetenu<TTableSalles>();
  Detenu<TNetXiSalles> netxi =
      NouveauDetenu<TNetXiSalles>(infos.get(), TypeVersion{}, nullptr, QStringLiteral("SALLES"), table.get(), nullptr);
  Ptr<TContexteSerialisation> contexte = Nouveau<TContexteSerialisation>();
};

}  // namespace ks::essai
