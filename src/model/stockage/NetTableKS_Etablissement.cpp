#include "model/stockage/NetTableKS_Etablissement.h"

#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"

namespace ks {

namespace net_table_etablissement {

QString OrigineConstructionEnTexteNTE(uint32_t AOrigine) {
  switch (AOrigine) {
    case 0: return QStringLiteral("NouvelleBase");
    case 1: return QStringLiteral("Autre");
    default: return {};
  }
}

}  // namespace net_table_etablissement

bool TNetEtablissement::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_ETABLISSEMENT"));
  TStructureChamp* ident = AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("IDENT")));
  ident->SetNullInterdit(true);
  const auto texte = [&AStructure](const char* ANom, int32_t ATaille) {
    return AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QString::fromLatin1(ANom), ATaille));
  };
  texte("NOM", 255);
  texte("RANGETABLISSEMENT", 50);
  texte("ADRESSE", 255);
  AStructure.AjouterChamp(std::make_unique<TStructureChampReference>(QStringLiteral("IDENTGENREETABLISSEMENT")));
  TStructureChamp* rne = texte("NUMERORNE", 8);
  texte("CP", 8);
  texte("VILLE", 30);
  texte("TELSECRETARIAT", 20);
  texte("FAX", 20);
  AStructure.AjouterChamp(std::make_unique<TStructureChampBoolean>(QStringLiteral("SENSIBLE")));
  texte("ORIGINECONSTRUCTION", 50);
  texte("CHEMINEXPORTATIONVELMARA", 255);
  texte("NUMEROHEBERGEMENT", 255);
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK_KAL_ETABLISSEMENT"),
                                                                      std::initializer_list<TStructureChamp*>{ident}));
  AStructure.AjouterIndex(std::make_unique<TStructureIndex>(QStringLiteral("IX_KAL_NUMERORNE"),
                                                            std::initializer_list<TStructureChamp*>{rne}, true));
  return true;
}

void TNetEtablissement::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                               const QHash<QString, TStructureTable*>& AStructures) {
  TStructureTable* cible = AStructures.value(QStringLiteral("TXiGenreEtablissement"), nullptr);
  TStructureChamp* champ = AStructure.GetChampDepuisNom(QStringLiteral("IDENTGENREETABLISSEMENT"));
  TStructureChamp* champCible = cible ? cible->GetChampDepuisNom(QStringLiteral("IDENT")) : nullptr;
  if (!champ || !champCible) return;
  AStructure.AjouterContrainteFK(std::make_unique<TStructureContrainteFK>(QStringLiteral("FK_ETABLISSEMENTGENREETABL"),
                                                                          champ, cible, champCible));
}

void TNetEtablissement::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetEtablissement*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("NOM"))->SetValeur(e.Nom);
  AChamps.GetItem(QStringLiteral("RANGETABLISSEMENT"))->SetValeur(LibelleRangEtablissement(e.RangEtablissement));
  AChamps.GetItem(QStringLiteral("ADRESSE"))->SetValeur(e.Adresse);
  AChamps.GetItem(QStringLiteral("IDENTGENREETABLISSEMENT"))->SetValeur(e.IdentGenreEtablissement);
  AChamps.GetItem(QStringLiteral("NUMERORNE"))->SetValeur(e.NumeroRNE);
  AChamps.GetItem(QStringLiteral("CP"))->SetValeur(e.CP);
  AChamps.GetItem(QStringLiteral("VILLE"))->SetValeur(e.Ville);
  AChamps.GetItem(QStringLiteral("TELSECRETARIAT"))->SetValeur(e.TelSecretariat);
  AChamps.GetItem(QStringLiteral("FAX"))->SetValeur(e.Fax);
  AChamps.GetItem(QStringLiteral("SENSIBLE"))->SetValeur(bool(e.Sensible));
  AChamps.GetItem(QStringLiteral("ORIGINECONSTRUCTION"))
      ->SetValeur(net_table_etablissement::OrigineConstructionEnTexteNTE(e.OrigineConstruction));
  AChamps.GetItem(QStringLiteral("CHEMINEXPORTATIONVELMARA"))->SetValeur(e.CheminExportationVelmara);
  AChamps.GetItem(QStringLiteral("NUMEROHEBERGEMENT"))->SetValeur(e.NumeroHebergement);
}

void TNetEtablissement::ConvertirLecture(const TypeNetEtablissement& AEnregistrement, TypeEtablissement& ARecord,
                                         Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnregistrement.Ident;
  ARecord.Nom = AEnregistrement.Nom;
  ARecord.RangEtablissement = AEnregistrement.RangEtablissement;
  ARecord.Adresse = AEnregistrement.Adresse;
  ARecord.NumeroGenreEtablissement =
      IdentEnNumero(BaseXiKS() ? BaseXiKS()->XiGenreEtablissement() : nullptr, AEnregistrement.IdentGenreEtablissement,
                    TypeRegleReference::RR_Optionnelle, AErreur, TableConvertie());
  ARecord.NumeroRNE = AEnregistrement.NumeroRNE;
  ARecord.CP = AEnregistrement.CP;
  ARecord.Ville = AEnregistrement.Ville;
  ARecord.TelSecretariat = AEnregistrement.TelSecretariat;
  ARecord.Fax = AEnregistrement.Fax;
  ARecord.Sensible = AEnregistrement.Sensible;
  ARecord.OrigineConstruction = TypeOrigineConstruction(uint8_t(AEnregistrement.OrigineConstruction & 0xFF));
  ARecord.CheminExportationVelmara = AEnregistrement.CheminExportationVelmara;
  ARecord.NumeroHebergement = AEnregistrement.NumeroHebergement;
}

void TNetEtablissement::ConvertirEcriture(const TypeEtablissement& ARecord, uint32_t, bool,
                                          TypeNetEtablissement& AEnregistrement, Ptr<IResultat>& AErreur) {
  AEnregistrement.Ident = ARecord.Ident;
  AEnregistrement.Nom = ARecord.Nom;
  AEnregistrement.RangEtablissement = ARecord.RangEtablissement;
  AEnregistrement.Adresse = ARecord.Adresse;
  AEnregistrement.IdentGenreEtablissement =
      NumeroEnIdent(BaseXiKS() ? BaseXiKS()->XiGenreEtablissement() : nullptr, ARecord.NumeroGenreEtablissement,
                    TypeRegleReference::RR_Optionnelle, AErreur, TableConvertie());
  AEnregistrement.NumeroRNE = ARecord.NumeroRNE;
  AEnregistrement.CP = ARecord.CP;
  AEnregistrement.Ville = ARecord.Ville;
  AEnregistrement.TelSecretariat = ARecord.TelSecretariat;
  AEnregistrement.Fax = ARecord.Fax;
  AEnregistrement.Sensible = ARecord.Sensible;
  AEnregistrement.OrigineConstruction = uint32_t(ARecord.OrigineConstruction);
  AEnregistrement.CheminExportationVelmara = ARecord.CheminExportationVelmara;
  AEnregistrement.NumeroHebergement = ARecord.NumeroHebergement;
}

void TGestionnaireArticlesInitiauxEtablissement::CreerArticlesInitiaux(bool ALecture) {
  TBaseXiKS* base = BaseXiKS();
  TXiEtablissement* table = base ? base->XiEtablissement() : nullptr;
  if (!table) return;
  const TCardinalDynArray principaux = table->IdentsParRang(0);
  uint32_t numero = principaux.empty() ? 0 : principaux.front();
  if (numero == 0 && !ALecture) {
    TypeEtablissement e;
    table->InitialiserNouvelArticle(&e);
    QString nom;
    if (auto* configuration =
            dynamic_cast<IParametresConfiguration*>(base->Parametres(TypeParametresKS::pkConfiguration)))
      nom = configuration->GetNomEtablissementSPR();
    e.Nom = nom.isEmpty() ? TXiEtablissement::NomParDefaut() : nom;
    e.RangEtablissement = 0;
    e.NumeroGenreEtablissement = 0;
    e.Sensible = false;
    e.OrigineConstruction = TypeOrigineConstruction::OC_NouvelleBase;
    numero = table->CreerArticle(e);
  }
  table->SetNumeroEtablissementParDefaut(numero);
}

TNetXi* TInstanciateurEtablissement::Instancier(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(21), {}, &FabriqueNetXiKS<TNetEtablissement>,
                                          &TXiEtablissement::Class());
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiEtablissement::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxEtablissement>(base).get());
  return descripteur;
}

}  // namespace ks
