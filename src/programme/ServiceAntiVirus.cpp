#include "programme/ServiceAntiVirus.h"

#include <arpa/inet.h>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/Xml.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceAntiVirus, EnregistrementImpossible,
                    "Les paramètres du serveur antivirus n'ont pas pu être enregistrés")

KS_CLASSE_DEFINIE(TSWAntiVirus)
KS_CLASSE_DEFINIE(TStockageParametresSseProgramme)

void TSWAntiVirus::DefinirParametresSse(bool AInterrogerServeur, const QString& ANomServeur, uint16_t APortIp) {
  const Ptr<IStockageParametresSse> stockage = TSingletonDictionnaireExtensions::GetParTypeInfo<IStockageParametresSse>();
  TypeParametresSse parametres = ParametresSseParDefaut();
  parametres.FInterrogerServeur = AInterrogerServeur;
  DefinirServeurSse(parametres, ANomServeur);
  parametres.FPortTcpServeur = APortIp;
  // A failed self-test ends here, nothing stored.
  TesterServeurSse(parametres);
  stockage->EcrireParametres(parametres);
}

namespace {

const QString cSectionSse = QStringLiteral("PARAMETRESSSE");
const QString cElementInterroger = QStringLiteral("INTERROGER");
const QString cElementNom = QStringLiteral("NOM");
const QString cElementAdresse = QStringLiteral("ADRESSE");
const QString cElementPort = QStringLiteral("PORT");
const QString cElementClient = QStringLiteral("CLIENT");

}  // namespace

TStockageParametresSseProgramme::TStockageParametresSseProgramme(IPersistanceParametresApplicatif* AStore)
    : TObjetInterfacable(true), FStore(AStore) {}

TypeParametresSse TStockageParametresSseProgramme::LireParametres() {
  TypeParametresSse parametres = ParametresSseParDefaut();
  const TNoeudXml section = FStore ? FStore->GetRacine().PremierElementEnfant(cSectionSse) : TNoeudXml{};
  if (!section) return parametres;
  const auto lire = [&](const QString& AElement, QString& ATexte) {
    const TNoeudXml element = section.PremierElementEnfant(AElement);
    if (!element) return false;
    ATexte = element.Texte();
    return true;
  };
  QString texte;
  if (lire(cElementInterroger, texte)) parametres.FInterrogerServeur = texte == QStringLiteral("1");
  if (lire(cElementNom, texte)) parametres.FNomServeur = texte;
  if (lire(cElementAdresse, texte)) {
    in_addr adresse{};
    if (inet_pton(AF_INET, texte.toLatin1().constData(), &adresse) == 1) parametres.FAdresseIpServeur = adresse.s_addr;
  }
  if (lire(cElementPort, texte)) {
    bool ok = false;
    const uint port = texte.toUInt(&ok);
    if (ok && port <= 0xFFFF) parametres.FPortTcpServeur = uint16_t(port);
  }
  if (lire(cElementClient, texte)) parametres.FTypeDeClient = texte;
  return parametres;
}

void TStockageParametresSseProgramme::EcrireParametres(const TypeParametresSse& AParametres) {
  if (!FStore) return;
  TNoeudXml section;
  FStore->AjouterSection(cSectionSse, 0, section, true);
  section.AjouterElement(cElementInterroger).SetTexte(AParametres.FInterrogerServeur ? QStringLiteral("1")
                                                                                    : QStringLiteral("0"));
  section.AjouterElement(cElementNom).SetTexte(AParametres.FNomServeur);
  section.AjouterElement(cElementAdresse).SetTexte(AdresseIpSse(AParametres));
  section.AjouterElement(cElementPort).SetTexte(QString::number(AParametres.FPortTcpServeur));
  section.AjouterElement(cElementClient).SetTexte(AParametres.FTypeDeClient);
  if (!FStore->Sauvegarder()) throw Exception(ServiceAntiVirus_RS_EnregistrementImpossible());
}

}  // namespace ks
