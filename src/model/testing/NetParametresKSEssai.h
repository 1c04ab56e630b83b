// A persisted planning base whose 20 parameter sets are the product's own
// (test::CoteParametresKS), for the tests and the fuzz target of the
// parameter blocks and the parameter section: the base at a data version of
// the test's choice, the program's version registered while it lives when
// one is given, and the section or one block read from and written to bytes.
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include <QByteArray>
#include <optional>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "model/stockage/NetFichierParametresKS.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/testing/ParametresKSEssai.h"

namespace ks::essai {

struct TStandParametresNetBaseKS {
  explicit TStandParametresNetBaseKS(const TypeVersion& AVersion = TypeVersion{12, 0, 2, 0},
                                     std::optional<TypeVersion> AProgramme = std::nullopt) {
    if (AProgramme) {
      Information = Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees,
                                                               *AProgramme);
      if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(FPrecedente))
        TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
      TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, Information.get());
    }
    // The values of a new base: the grid (10 hours of 2 places, Monday to
    // Saturday), then every other set's defaults in creation order.
    Cote.Temps()->InitialiserDepuisParametresCreation(ParametresCreationParDefaut());
    for (std::size_t i = 0; i < NombreParametresKS; ++i)
      if (TypeParametresKS(i) != TypeParametresKS::pkTemps)
        if (TParametresBase* jeu = Cote.base->Parametres(TypeParametresKS(i))) jeu->InitialiserValeursParDefaut();
    NetBase = NouveauDetenu<TNetBaseKSComplete>(0, &Application, Instanciateur.get(), 0u, Cote.base.get());
    NetBase->SetVersions(AVersion, false);
  }
  ~TStandParametresNetBaseKS() {
    NetBase.reset();
    if (Information) {
      TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
      if (FPrecedente)
        TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, FPrecedente.get());
    }
  }
  TStandParametresNetBaseKS(const TStandParametresNetBaseKS&) = delete;
  TStandParametresNetBaseKS& operator=(const TStandParametresNetBaseKS&) = delete;

  template <class T>
  T* Jeu(TypeParametresKS AParametres) const {
    return dynamic_cast<T*>(Cote.base->Parametres(AParametres));
  }
  TNetParametresBase* Bloc(TypeParametresKS AParametres) const { return NetBase->NetParametres(AParametres); }

  // What AEcrire writes through a binary formatter (UTF-8).
  template <class F>
  static QByteArray Ecrit(F&& AEcrire) {
    auto* flux = new TMemoryStream;
    Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
    AEcrire(static_cast<IFormatter*>(f.get()));
    return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
  }
  // ALire over AOctets: the message of what it raised ("" when nothing),
  // and in AReste the bytes it left.
  template <class F>
  static QString Lu(const QByteArray& AOctets, F&& ALire, int64_t* AReste = nullptr) {
    auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
    Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
    QString message;
    try {
      ALire(static_cast<IFormatter*>(f.get()));
    } catch (const Exception& e) {
      message = e.Message().isEmpty() ? QStringLiteral("?") : e.Message();
    }
    if (AReste) *AReste = flux->Size() - flux->Position();
    return message;
  }

  QByteArray EcrireBloc(TypeParametresKS AParametres) {
    return Ecrit([&](IFormatter* f) { Bloc(AParametres)->Ecrire(f); });
  }
  QString LireBloc(TypeParametresKS AParametres, const QByteArray& AOctets, int64_t* AReste = nullptr) {
    return Lu(AOctets, [&](IFormatter* f) { Bloc(AParametres)->Lire(f); }, AReste);
  }
  QByteArray EcrireSection() {
    return Ecrit([&](IFormatter* f) { TNetFichierParametresKS::EcrireSection(*NetBase, f); });
  }
  QString LireSection(const QByteArray& AOctets, int64_t* AReste = nullptr) {
    return Lu(AOctets, [&](IFormatter* f) { TNetFichierParametresKS::LireSection(*NetBase, f); }, AReste);
  }
  // Every set's rollback image, one after the other.
  QByteArray ImagesJeux() {
    return Ecrit([&](IFormatter* f) {
      for (std::size_t i = 0; i < NombreParametresKS; ++i)
        if (auto* jeu = dynamic_cast<TParametresBaseKS*>(Cote.base->Parametres(TypeParametresKS(i))))
          jeu->SerialiserRollback(f, TFSTout::Class());
    });
  }

  test::CoteParametresKS Cote;
  Ptr<IInformationApplication> Information;
  TGestionnaireInvocateursMultiples Application;
  Ptr<TInstanciateurBaseKSEssai> Instanciateur = Nouveau<TInstanciateurBaseKSEssai>();
  Detenu<TNetBaseKSComplete> NetBase;

 private:
  Ptr<IInformationApplication> FPrecedente;
};

}  // namespace ks::essai
