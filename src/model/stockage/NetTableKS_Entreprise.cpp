#include "model/stockage/NetTableKS_Entreprise.h"

#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Province.h"

namespace ks {

namespace net_table_entreprise {

constexpr auto cOptionnelleNTE = TypeRegleReference::RR_Optionnelle;

template <class A>
TXiClientServeur_* TableNTE(const TNetXiKS& ADescripteur, A AAcces) {
  TBaseXiKS* base = ADescripteur.BaseXiKS();
  return base ? (base->*AAcces)() : nullptr;
}

// One optional reference read / written.
template <class A>
uint32_t LireNTE(const TNetXiKS& ADescripteur, A AAcces, uint32_t AIdent, Ptr<IResultat>& AErreur) {
  return IdentEnNumero(TableNTE(ADescripteur, AAcces), AIdent, cOptionnelleNTE, AErreur, ADescripteur.TableConvertie());
}
template <class A>
uint32_t EcrireNTE(const TNetXiKS& ADescripteur, A AAcces, uint32_t ANumero, Ptr<IResultat>& AErreur) {
  return NumeroEnIdent(TableNTE(ADescripteur, AAcces), ANumero, cOptionnelleNTE, AErreur, ADescripteur.TableConvertie());
}

// A mobile number, both ways.
void CopierTelephoneNTE(const TypeNetTelephonePortable& ASource, TypeTelephonePortable& ACible) {
  ACible.Indicatif = ASource.Indicatif;
  ACible.Numero = ASource.Numero;
}
void CopierTelephoneNTE(const TypeTelephonePortable& ASource, TypeNetTelephonePortable& ACible) {
  ACible.Indicatif = ASource.Indicatif;
  ACible.Numero = ASource.Numero;
}

// The stored fields of an older company with no owner.
TypeNetEntreprise EntrepriseCouranteNTE(const TypeNetEntrepriseAvant11_0_0& AEnr) {
  return {AEnr.Ident, AEnr.Nom, AEnr.Adresse, AEnr.TelephoneFixe, AEnr.Fax, AEnr.TelephonePortable,
          AEnr.IdentActiviteEntreprise, AEnr.APE, AEnr.Responsable, 0};
}

}  // namespace net_table_entreprise

using namespace net_table_entreprise;

// --- companies -------------------------------------------------------------------------------

void LireEntrepriseKS(const TNetXiKS& ADescripteur, const TypeNetEntreprise& AEnr, TypeEntreprise& ARecord,
                      Ptr<IResultat>& AErreur) {
  const TNetXiKS& d = ADescripteur;
  ARecord.Ident = AEnr.Ident;
  ARecord.Nom = AEnr.Nom;
  ARecord.Adresse.Adresse1 = AEnr.Adresse.Adresse1;
  ARecord.Adresse.Adresse2 = AEnr.Adresse.Adresse2;
  ARecord.Adresse.Adresse3 = AEnr.Adresse.Adresse3;
  ARecord.Adresse.Adresse4 = AEnr.Adresse.Adresse4;
  ARecord.Adresse.CodePostal = AEnr.Adresse.CodePostal;
  ARecord.Adresse.Ville = LireNTE(d, &TBaseXiKS::XiLieu, AEnr.Adresse.IdentLieu, AErreur);
  ARecord.Adresse.NumeroPays = LireNTE(d, &TBaseXiKS::XiPays, AEnr.Adresse.IdentPays, AErreur);
  ARecord.Adresse.NumeroProvince = LireNTE(d, &TBaseXiKS::XiProvince, AEnr.Adresse.IdentProvince, AErreur);
  ARecord.TelephoneFixe = AEnr.TelephoneFixe;
  CopierTelephoneNTE(AEnr.TelephonePortable, ARecord.TelephonePortable);
  ARecord.Fax = AEnr.Fax;
  ARecord.NumeroActiviteEntreprise = LireNTE(d, &TBaseXiKS::XiActiviteEntreprise, AEnr.IdentActiviteEntreprise, AErreur);
  ARecord.APE = AEnr.APE;
  const TypeNetResponsableEntreprise& r = AEnr.Responsable;
  ARecord.Responsable.NumeroCivilite = LireNTE(d, &TBaseXiKS::XiCivilite, r.IdentCivilite, AErreur);
  ARecord.Responsable.Nom = r.Nom;
  ARecord.Responsable.Prenoms = r.Prenoms;
  ARecord.Responsable.NumeroFonction = LireNTE(d, &TBaseXiKS::XiFonctionDansEntreprise, r.IdentFonction, AErreur);
  ARecord.Responsable.Email = r.Email;
  ARecord.Responsable.TelephoneFixe = r.TelephoneFixe;
  CopierTelephoneNTE(r.TelephonePortable, ARecord.Responsable.TelephonePortable);
  ARecord.Responsable.Fax = r.Fax;
  ARecord.Proprietaire = LireNTE(d, &TBaseXiKS::XiCopieUtilisateur, AEnr.IdentProprietaire, AErreur);
}

void TNetEntreprise::ConvertirLecture(const TypeNetEntreprise& AEnregistrement, TypeEntreprise& ARecord,
                                      Ptr<IResultat>& AErreur) {
  LireEntrepriseKS(*this, AEnregistrement, ARecord, AErreur);
}

void TNetEntrepriseAvant11_0_0::ConvertirLecture(const TypeNetEntrepriseAvant11_0_0& AEnregistrement,
                                                 TypeEntreprise& ARecord, Ptr<IResultat>& AErreur) {
  LireEntrepriseKS(*this, EntrepriseCouranteNTE(AEnregistrement), ARecord, AErreur);
}

void TNetEntreprise::ConvertirEcriture(const TypeEntreprise& ARecord, uint32_t, bool, TypeNetEntreprise& AEnr,
                                       Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Nom = ARecord.Nom;
  AEnr.Adresse.Adresse1 = ARecord.Adresse.Adresse1;
  AEnr.Adresse.Adresse2 = ARecord.Adresse.Adresse2;
  AEnr.Adresse.Adresse3 = ARecord.Adresse.Adresse3;
  AEnr.Adresse.Adresse4 = ARecord.Adresse.Adresse4;
  AEnr.Adresse.CodePostal = ARecord.Adresse.CodePostal;
  AEnr.Adresse.IdentLieu = EcrireNTE(*this, &TBaseXiKS::XiLieu, ARecord.Adresse.Ville, AErreur);
  AEnr.Adresse.IdentPays = EcrireNTE(*this, &TBaseXiKS::XiPays, ARecord.Adresse.NumeroPays, AErreur);
  AEnr.Adresse.IdentProvince = EcrireNTE(*this, &TBaseXiKS::XiProvince, ARecord.Adresse.NumeroProvince, AErreur);
  AEnr.TelephoneFixe = ARecord.TelephoneFixe;
  AEnr.Fax = ARecord.Fax;
  CopierTelephoneNTE(ARecord.TelephonePortable, AEnr.TelephonePortable);
  AEnr.IdentActiviteEntreprise =
      EcrireNTE(*this, &TBaseXiKS::XiActiviteEntreprise, ARecord.NumeroActiviteEntreprise, AErreur);
  AEnr.APE = ARecord.APE;
  const TypeResponsableEntreprise& r = ARecord.Responsable;
  AEnr.Responsable.IdentCivilite = EcrireNTE(*this, &TBaseXiKS::XiCivilite, r.NumeroCivilite, AErreur);
  AEnr.Responsable.Nom = r.Nom;
  AEnr.Responsable.Prenoms = r.Prenoms;
  AEnr.Responsable.IdentFonction = EcrireNTE(*this, &TBaseXiKS::XiFonctionDansEntreprise, r.NumeroFonction, AErreur);
  AEnr.Responsable.Email = r.Email;
  AEnr.Responsable.TelephoneFixe = r.TelephoneFixe;
  CopierTelephoneNTE(r.TelephonePortable, AEnr.Responsable.TelephonePortable);
  AEnr.Responsable.Fax = r.Fax;
  AEnr.IdentProprietaire = EcrireNTE(*this, &TBaseXiKS::XiCopieUtilisateur, ARecord.Proprietaire, AErreur);
}

bool TNetEntreprise::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_ENTREPRISE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* nom = ColonneTexteSQL(AStructure, "NOM", 30);
  for (const char* ligne : {"ADRESSE1", "ADRESSE2", "ADRESSE3", "ADRESSE4"}) ColonneTexteSQL(AStructure, ligne, 60);
  ColonneTexteSQL(AStructure, "CODEPOSTAL", 5);
  for (const char* reference : {"IDENTLIEU", "IDENTPAYS", "IDENTPROVINCE"})
    ColonneReferenceSQL(AStructure, reference, false);
  for (const char* telephone : {"TELEPHONEFIXE", "TELEPHONEPORTABLEINDICATIF", "TELEPHONEPORTABLENUMERO", "FAX"})
    ColonneTexteSQL(AStructure, telephone, 20);
  ColonneReferenceSQL(AStructure, "IDENTACTIVITEENTREPRISE", false);
  ColonneTexteSQL(AStructure, "APE", 5);
  ColonneReferenceSQL(AStructure, "IDENTRESPONSABLECIVILITE", false);
  ColonneTexteSQL(AStructure, "RESPONSABLENOM", 30);
  ColonneTexteSQL(AStructure, "RESPONSABLEPRENOMS", 30);
  ColonneReferenceSQL(AStructure, "IDENTRESPONSABLEFONCTION", false);
  ColonneTexteSQL(AStructure, "RESPONSABLEMAIL", 30);
  for (const char* telephone :
       {"RESPONSABLETELEPHONEFIXE", "RESPONSABLETELPORTINDICATIF", "RESPONSABLETELPORTNUMERO", "RESPONSABLEFAX"})
    ColonneTexteSQL(AStructure, telephone, 20);
  ColonneReferenceSQL(AStructure, "IDENTPROPRIETAIRE", false);
  ClePrimaireSQL(AStructure, "PK_KAL_ENTREPRISE", ident);
  // Not unique: two companies may share a name, and the export must not refuse them.
  IndexSQLStockee(AStructure, "IX_KAL_ENTREPRISE", {nom}, false);
  return true;
}

void TNetEntreprise::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                            const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_ENTREPRISELIEU", "IDENTLIEU", "TXiLieu");
  CleEtrangereSQL(AStructure, AStructures, "FK_ENTREPRISEPAYS", "IDENTPAYS", "TXiPays");
  CleEtrangereSQL(AStructure, AStructures, "FK_ENTREPRISEPROVINCE", "IDENTPROVINCE", "TXiProvince");
  CleEtrangereSQL(AStructure, AStructures, "FK_ENTREPRISEACTIVITE", "IDENTACTIVITEENTREPRISE", "TXiActiviteEntreprise");
  CleEtrangereSQL(AStructure, AStructures, "FK_RESPONSABLEENTREPRISECIV", "IDENTRESPONSABLECIVILITE", "TXiCivilite");
  CleEtrangereSQL(AStructure, AStructures, "FK_RESPONSABLEENTREPRISEFONCT", "IDENTRESPONSABLEFONCTION",
                  "TXiFonctionDansEntreprise");
  CleEtrangereSQL(AStructure, AStructures, "FK_ENTREPRISEPROPRIO", "IDENTPROPRIETAIRE", "TXiCopieUtilisateur");
}

void TNetEntreprise::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetEntreprise*>(AEnregistrement);
  const auto champ = [&AChamps](const char* ANom) { return AChamps.GetItem(QString::fromLatin1(ANom)); };
  champ("IDENT")->SetValeur(e.Ident);
  champ("NOM")->SetValeur(e.Nom);
  RemplirAdresseSQL(AChamps, e.Adresse);
  champ("TELEPHONEFIXE")->SetValeur(e.TelephoneFixe);
  champ("TELEPHONEPORTABLEINDICATIF")->SetValeur(e.TelephonePortable.Indicatif);
  champ("TELEPHONEPORTABLENUMERO")->SetValeur(e.TelephonePortable.Numero);
  champ("FAX")->SetValeur(e.Fax);
  champ("IDENTACTIVITEENTREPRISE")->SetValeur(e.IdentActiviteEntreprise);
  champ("APE")->SetValeur(e.APE);
  champ("IDENTRESPONSABLECIVILITE")->SetValeur(e.Responsable.IdentCivilite);
  champ("RESPONSABLENOM")->SetValeur(e.Responsable.Nom);
  champ("RESPONSABLEPRENOMS")->SetValeur(e.Responsable.Prenoms);
  champ("IDENTRESPONSABLEFONCTION")->SetValeur(e.Responsable.IdentFonction);
  champ("RESPONSABLEMAIL")->SetValeur(e.Responsable.Email);
  champ("RESPONSABLETELEPHONEFIXE")->SetValeur(e.Responsable.TelephoneFixe);
  champ("RESPONSABLETELPORTINDICATIF")->SetValeur(e.Responsable.TelephonePortable.Indicatif);
  champ("RESPONSABLETELPORTNUMERO")->SetValeur(e.Responsable.TelephonePortable.Numero);
  champ("RESPONSABLEFAX")->SetValeur(e.Responsable.Fax);
  champ("IDENTPROPRIETAIRE")->SetValeur(e.IdentProprietaire);
}

// --- internship masters ----------------------------------------------------------------------

void LireMaitreDeStageKS(const TNetXiKS& ADescripteur, const TypeNetMaitreDeStage& AEnr, TypeMaitreDeStage& ARecord,
                         Ptr<IResultat>& AErreur) {
  const TNetXiKS& d = ADescripteur;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroCivilite = LireNTE(d, &TBaseXiKS::XiCivilite, AEnr.NumeroCivilite, AErreur);
  ARecord.Nom = AEnr.Nom;
  ARecord.Prenoms = AEnr.Prenoms;
  ARecord.Email = AEnr.Email;
  ARecord.TelephoneFixe = AEnr.TelephoneFixe;
  CopierTelephoneNTE(AEnr.TelephonePortable, ARecord.TelephonePortable);
  ARecord.Fax = AEnr.Fax;
  ARecord.NumeroEntreprise = LireNTE(d, &TBaseXiKS::XiEntreprise, AEnr.NumeroEntreprise, AErreur);
  ARecord.NumeroFonction = LireNTE(d, &TBaseXiKS::XiFonctionDansEntreprise, AEnr.NumeroFonction, AErreur);
  ARecord.Proprietaire = LireNTE(d, &TBaseXiKS::XiCopieUtilisateur, AEnr.IdentProprietaire, AErreur);
}

void TNetMaitreDeStage::ConvertirLecture(const TypeNetMaitreDeStage& AEnregistrement, TypeMaitreDeStage& ARecord,
                                         Ptr<IResultat>& AErreur) {
  LireMaitreDeStageKS(*this, AEnregistrement, ARecord, AErreur);
}

void TNetMaitreDeStageAvant11_0_4::ConvertirLecture(const TypeNetMaitreDeStageAvant11_0_4& AEnr,
                                                    TypeMaitreDeStage& ARecord, Ptr<IResultat>& AErreur) {
  const TypeNetMaitreDeStage e{AEnr.Ident, AEnr.NumeroCivilite, AEnr.Nom, AEnr.Prenoms, AEnr.Email,
                               AEnr.TelephoneFixe, AEnr.TelephonePortable, AEnr.Fax, AEnr.NumeroEntreprise,
                               AEnr.NumeroFonction, 0};
  LireMaitreDeStageKS(*this, e, ARecord, AErreur);
}

void TNetMaitreDeStage::ConvertirEcriture(const TypeMaitreDeStage& ARecord, uint32_t, bool, TypeNetMaitreDeStage& AEnr,
                                          Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.NumeroCivilite = EcrireNTE(*this, &TBaseXiKS::XiCivilite, ARecord.NumeroCivilite, AErreur);
  AEnr.Nom = ARecord.Nom;
  AEnr.Prenoms = ARecord.Prenoms;
  AEnr.Email = ARecord.Email;
  AEnr.TelephoneFixe = ARecord.TelephoneFixe;
  CopierTelephoneNTE(ARecord.TelephonePortable, AEnr.TelephonePortable);
  AEnr.Fax = ARecord.Fax;
  AEnr.NumeroEntreprise = EcrireNTE(*this, &TBaseXiKS::XiEntreprise, ARecord.NumeroEntreprise, AErreur);
  AEnr.NumeroFonction = EcrireNTE(*this, &TBaseXiKS::XiFonctionDansEntreprise, ARecord.NumeroFonction, AErreur);
  AEnr.IdentProprietaire = EcrireNTE(*this, &TBaseXiKS::XiCopieUtilisateur, ARecord.Proprietaire, AErreur);
}

bool TNetMaitreDeStage::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_MAITREDESTAGE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneReferenceSQL(AStructure, "IDENTCIVILITE", false);
  TStructureChamp* nom = ColonneTexteSQL(AStructure, "NOM", 30);
  ColonneTexteSQL(AStructure, "PRENOMS", 30);
  ColonneTexteSQL(AStructure, "EMAIL", 30);
  for (const char* telephone : {"TELEPHONEFIXE", "TELEPHONEPORTABLEINDICATIF", "TELEPHONEPORTABLENUMERO", "FAX"})
    ColonneTexteSQL(AStructure, telephone, 20);
  ColonneReferenceSQL(AStructure, "IDENTENTREPRISE", false);
  ColonneReferenceSQL(AStructure, "IDENTFONCTION", false);
  ColonneReferenceSQL(AStructure, "IDENTPROPRIETAIRE", false);
  ClePrimaireSQL(AStructure, "PK_KAL_MAITREDESTAGE", ident);
  // Not unique: masters of two companies (or two first names) may share a name.
  IndexSQLStockee(AStructure, "IX_KAL_MAITREDESTAGE", {nom}, false);
  return true;
}

void TNetMaitreDeStage::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                               const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_MAITREDESTAGECIVILITE", "IDENTCIVILITE", "TXiCivilite");
  CleEtrangereSQL(AStructure, AStructures, "FK_MAITREDESTAGEENTREPRISE", "IDENTENTREPRISE", "TXiEntreprise");
  CleEtrangereSQL(AStructure, AStructures, "FK_MAITREDESTAGEFONCTION", "IDENTFONCTION", "TXiFonctionDansEntreprise");
  CleEtrangereSQL(AStructure, AStructures, "FK_MAITREDESTAGEPROPRIO", "IDENTPROPRIETAIRE", "TXiCopieUtilisateur");
}

void TNetMaitreDeStage::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetMaitreDeStage*>(AEnregistrement);
  const auto champ = [&AChamps](const char* ANom) { return AChamps.GetItem(QString::fromLatin1(ANom)); };
  champ("IDENT")->SetValeur(e.Ident);
  champ("IDENTCIVILITE")->SetValeur(e.NumeroCivilite);
  champ("NOM")->SetValeur(e.Nom);
  champ("PRENOMS")->SetValeur(e.Prenoms);
  champ("EMAIL")->SetValeur(e.Email);
  champ("TELEPHONEFIXE")->SetValeur(e.TelephoneFixe);
  champ("TELEPHONEPORTABLEINDICATIF")->SetValeur(e.TelephonePortable.Indicatif);
  champ("TELEPHONEPORTABLENUMERO")->SetValeur(e.TelephonePortable.Numero);
  champ("FAX")->SetValeur(e.Fax);
  champ("IDENTENTREPRISE")->SetValeur(e.NumeroEntreprise);
  champ("IDENTFONCTION")->SetValeur(e.NumeroFonction);
  champ("IDENTPROPRIETAIRE")->SetValeur(e.IdentProprietaire);
}

// --- instanciators ---------------------------------------------------------------------------

TNetXi* TInstanciateursEntreprise::Entreprise(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(48), {&FabriqueNetXiKS<TNetEntrepriseAvant11_0_0>},
                           &FabriqueNetXiKS<TNetEntreprise>, &TXiEntreprise::Class());
}

TNetXi* TInstanciateursEntreprise::MaitreDeStage(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(49), {&FabriqueNetXiKS<TNetMaitreDeStageAvant11_0_4>},
                           &FabriqueNetXiKS<TNetMaitreDeStage>, &TXiMaitreDeStage::Class());
}

}  // namespace ks
