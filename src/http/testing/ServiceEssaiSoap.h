// The services of the SOAP layer's test interfaces (soap/InterfacesEssaiSoap.ksi),
// their registration in a registry and the samples their answers hold, for
// the SOAP tests, the fuzz target, the test host and the benchmark.
//
// Each call makes a new object (as the registry's factories do), which counts
// itself in the TAppelsSoapEssai it was given.
#pragma once

#include <QString>
#include <QStringList>

#include "core/objects/ObjetInterfacable.h"
#include "core/text/RoutinesTexte.h"
#include "http/server/AiguilleurHttp.h"
#include "http/server/EchangeConnexionHttp.h"
#include "http/soap/EcrivainWsdl.h"
#include "http/soap/InterfacesEssaiSoap.h"
#include "http/soap/RegistreSoap.h"
#include "http/testing/TypesEssaiSoap.h"

namespace ks::test {

inline constexpr char cEspaceTypesSoapEssai[] = "http://essai.kalostrennium.fr/frahtm/KSEssaiSoap.html";
inline constexpr char cEspacePortEssaiSoap[] = "urn:KSSvcEssai-PortEssaiSoap";
inline constexpr char cEspacePortEssaiSoapBis[] = "urn:KSSvcEssai-PortEssaiSoapBis";

struct TAppelsSoapEssai {
  int Appels = 0;
  QString Derniere;  // the last operation called
};

// The date of the fault REEssaiAvecDate: 15 January 2024 at 08:30 at +01:00.
inline TXSDateTime DateFauteSoapEssai() {
  TXSDateTime date;
  date.DateHeure = double(EncodeDate(2024, 1, 15)) + double(EncodeTime(8, 30, 0, 0));
  date.DecalageMinutes = 60;
  date.AvecDecalage = true;
  return date;
}

// The state number k of Etats (Etat answers number 0).
inline TEtatSoapEssai EtatSoapEssai(int32_t k) {
  TEtatSoapEssai etat;
  etat.NomServeur = QStringLiteral("Serveur <%1> & cie").arg(k);
  etat.Version = QStringLiteral("1.%1.0").arg(k);
  etat.Base = QStringLiteral("Lycée Émile Zola");
  etat.Dossier = QStringLiteral("/srv/ksserveur/bases");
  etat.NombreClients = uint32_t(12 + k);
  etat.Charge = -k;
  etat.EnService = k % 2 == 0;
  etat.Depuis = DateFauteSoapEssai();
  etat.Couleur = TypeCouleurSoapEssai(k % 3);
  etat.Port = 8080;
  return etat;
}

class TServiceEssaiSoap : public TObjetInterfacable, public virtual IServiceEssaiSoap {
  KS_CLASSE(TServiceEssaiSoap, TObjetInterfacable)
  KS_INTERFACES(IServiceEssaiSoap)
 public:
  explicit TServiceEssaiSoap(TAppelsSoapEssai* AAppels) : TObjetInterfacable(true), FAppels(AAppels) {}

  TFicheSoapEssai Echo(const TFicheSoapEssai& AFiche) override {
    Noter(u"Echo");
    return AFiche;
  }
  TArrayOfFicheSoapEssai EchoFiches(const TArrayOfFicheSoapEssai& AFiches) override {
    Noter(u"EchoFiches");
    return AFiches;
  }
  QString Joindre(const TListeTextesSoapEssai& ATextes, const QString& ASeparateur) override {
    Noter(u"Joindre");
    return QStringList(ATextes.begin(), ATextes.end()).join(ASeparateur);
  }
  bool Compter(uint16_t APas, uint32_t& ATotal, int32_t& ADouble) override {
    Noter(u"Compter");
    ATotal += APas;
    ADouble = 2 * int32_t(APas);
    return ATotal > 100;
  }
  void Lever(const QString& AMessage, int32_t AGenre) override {
    Noter(u"Lever");
    if (AGenre == 1) throw REEssaiSimple(AMessage);
    if (AGenre == 2) {
      REEssaiAvecDate faute(AMessage);
      faute.Proprietes.DateFichier = DateFauteSoapEssai();
      throw faute;
    }
    throw Exception(AMessage);
  }
  TEtatSoapEssai Etat() override {
    Noter(u"Etat");
    return EtatSoapEssai(0);
  }
  TArrayOfEtatSoapEssai Etats(int32_t ANombre) override {
    Noter(u"Etats");
    TArrayOfEtatSoapEssai etats;
    for (int32_t k = 0; k < ANombre; ++k) etats.push_back(EtatSoapEssai(k));
    return etats;
  }

 private:
  void Noter(const char16_t* AOperation) {
    if (!FAppels) return;
    ++FAppels->Appels;
    FAppels->Derniere = QString::fromUtf16(AOperation);
  }
  TAppelsSoapEssai* FAppels;
};

class TServiceEssaiSoapBis : public TObjetInterfacable, public virtual IServiceEssaiSoapBis {
  KS_CLASSE(TServiceEssaiSoapBis, TObjetInterfacable)
  KS_INTERFACES(IServiceEssaiSoapBis)
 public:
  explicit TServiceEssaiSoapBis(TAppelsSoapEssai* AAppels) : TObjetInterfacable(true), FAppels(AAppels) {}
  QString Version() override {
    Noter(u"Version");
    return QStringLiteral("Essai 2.0");
  }
  TEtatSoapEssai Etat(TypeCouleurSoapEssai ACouleur) override {
    Noter(u"Etat");
    TEtatSoapEssai etat = EtatSoapEssai(1);
    etat.Couleur = ACouleur;
    return etat;
  }

 private:
  void Noter(const char16_t* AOperation) {
    if (!FAppels) return;
    ++FAppels->Appels;
    FAppels->Derniere = QStringLiteral("Bis.") + QString::fromUtf16(AOperation);
  }
  TAppelsSoapEssai* FAppels;
};

// Registers the generated code of the test interfaces, the names of their
// arrays and their two ports ("PortEssaiSoap", "PortEssaiSoapBis") in ARegistre.
inline void EnregistrerServicesSoapEssai(TRegistreSoap& ARegistre, TAppelsSoapEssai* AAppels) {
  EnregistrerInterfaces_InterfacesEssaiSoap();
  ARegistre.NommerTableau(TypeInfo<TArrayOfFicheSoapEssai>(), QStringLiteral("TArrayOfFicheSoapEssai"));
  ARegistre.NommerTableau(TypeInfo<TArrayOfEtatSoapEssai>(), QStringLiteral("TArrayOfEtatSoapEssai"));
  ARegistre.NommerTableau(TypeInfo<TListeTextesSoapEssai>(), QStringLiteral("TListeTextesSoapEssai"));
  ARegistre.EnregistrerPort<IServiceEssaiSoap>(QString::fromLatin1(cEspacePortEssaiSoap), QStringLiteral("PortEssaiSoap"),
                                               QStringLiteral("EssaiSoap"), [AAppels] {
                                                 return Ptr<IServiceEssaiSoap>(Nouveau<TServiceEssaiSoap>(AAppels));
                                               });
  ARegistre.EnregistrerPort<IServiceEssaiSoapBis>(
      QString::fromLatin1(cEspacePortEssaiSoapBis), QStringLiteral("PortEssaiSoapBis"), QStringLiteral("EssaiSoapBis"),
      [AAppels] { return Ptr<IServiceEssaiSoapBis>(Nouveau<TServiceEssaiSoapBis>(AAppels)); });
}

// The WSDL of a registry as text/xml, "{RequestHost}" in its port addresses
// replaced with the request's Host (the test host's, as the console's does).
class TTraitementWsdlEssai : public TTraitementRequeteHttp {
 public:
  TTraitementWsdlEssai(const TRegistreSoap& ARegistre, QString APrefixeAdresse)
      : FWsdl(QString::fromUtf8(EcrireWsdl(ARegistre, QStringLiteral("KSEssaiSoap"), APrefixeAdresse))) {}
  void ComposerReponse(IConnexionHttp* AConnexion) override {
    AConnexion->SetContentType(QStringLiteral("text/xml"));
    QString wsdl = FWsdl;
    AConnexion->SetContenuReponse(
        wsdl.replace(QStringLiteral("{RequestHost}"), AConnexion->GetEnteteConnu(HTTP_HEADER_ID::HttpHeaderHost)));
  }

 private:
  QString FWsdl;
};

}  // namespace ks::test
