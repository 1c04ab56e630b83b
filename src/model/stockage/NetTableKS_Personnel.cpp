#include "model/stockage/NetTableKS_Personnel.h"

#include "model/base/BaseXiKS.h"
#include "model/sql/TextesCours.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Authentifiant.h"

namespace ks {

namespace net_table_personnel {

constexpr auto cOptionnelleNTP = TypeRegleReference::RR_Optionnelle;

template <class A>
TXiClientServeur_* TableNTP(const TNetXiKS& ADescripteur, A AAcces) {
  TBaseXiKS* base = ADescripteur.BaseXiKS();
  return base ? (base->*AAcces)() : nullptr;
}

}  // namespace net_table_personnel

using namespace net_table_personnel;

// --- reading and writing ---------------------------------------------------------------------

void LirePersonnelKS(const TNetXiKS& ADescripteur, const TypeNetPersonnel& AEnr, TypePersonnel& ARecord,
                     Ptr<IResultat>& AErreur) {
  const TObject* convertie = ADescripteur.TableConvertie();
  ARecord.Ident = AEnr.Ident;
  ARecord.Genre = AEnr.Genre;
  ARecord.NoTableExterne = IdentEnNumero(TableNTP(ADescripteur, &TBaseXiKS::XiCopieUtilisateur), AEnr.IdentTableExterne,
                                         cOptionnelleNTP, AErreur, convertie);
  ARecord.EspacePNet = AEnr.EspacePNet;
  ARecord.NumeroCivilite =
      IdentEnNumero(TableNTP(ADescripteur, &TBaseXiKS::XiCivilite), AEnr.IdentCivilite, cOptionnelleNTP, AErreur, convertie);
  ARecord.Nom = AEnr.Nom;
  ARecord.Prenoms = AEnr.Prenoms;
  ARecord.Email = AEnr.Email;
  ARecord.TelephoneFixe = AEnr.TelephoneFixe;
  ARecord.TelephonePortable.Indicatif = AEnr.TelephonePortable.Indicatif;
  ARecord.TelephonePortable.Numero = AEnr.TelephonePortable.Numero;
}

void TNetPersonnel::ConvertirLecture(const TypeNetPersonnel& AEnregistrement, TypePersonnel& ARecord,
                                     Ptr<IResultat>& AErreur) {
  LirePersonnelKS(*this, AEnregistrement, ARecord, AErreur);
}

void TNetPersonnelAvant11_0_0::ConvertirLecture(const TypeNetPersonnelAvant11_0_0& AEnr, TypePersonnel& ARecord,
                                                Ptr<IResultat>& AErreur) {
  const TypeNetPersonnel e{AEnr.Ident,  AEnr.Genre,   AEnr.IdentTableExterne, AEnr.EspacePNet, AEnr.IdentCivilite,
                           AEnr.Nom,    AEnr.Prenoms, AEnr.Email,             AEnr.TelephoneFixe,
                           AEnr.TelephonePortable};
  LirePersonnelKS(*this, e, ARecord, AErreur);
  if (!ActionIdentifiants) return;
  try {
    ActionIdentifiants->SetInfos(AEnr.IdentifiantConnexion, AEnr.IdentifiantCAS, AEnr.MotDePasse);
  } catch (const Exception& ex) {
    // The row keeps no login; the reading goes on.
    const Ptr<IResultat> erreur = Nouveau<TErreur>(ex.Message());
    if (!AErreur) AErreur = erreur;
    else AErreur->AjouterResultat(erreur.get());
  }
}

void TNetPersonnel::ConvertirEcriture(const TypePersonnel& ARecord, uint32_t, bool, TypeNetPersonnel& AEnr,
                                      Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Genre = ARecord.Genre;
  AEnr.IdentTableExterne = NumeroEnIdent(TableNTP(*this, &TBaseXiKS::XiCopieUtilisateur), ARecord.NoTableExterne,
                                         cOptionnelleNTP, AErreur, TableConvertie());
  AEnr.EspacePNet = ARecord.EspacePNet;
  AEnr.IdentCivilite = NumeroEnIdent(TableNTP(*this, &TBaseXiKS::XiCivilite), ARecord.NumeroCivilite, cOptionnelleNTP,
                                     AErreur, TableConvertie());
  AEnr.Nom = ARecord.Nom;
  AEnr.Prenoms = ARecord.Prenoms;
  AEnr.Email = ARecord.Email;
  AEnr.TelephoneFixe = ARecord.TelephoneFixe;
  AEnr.TelephonePortable.Indicatif = ARecord.TelephonePortable.Indicatif;
  AEnr.TelephonePortable.Numero = ARecord.TelephonePortable.Numero;
}

// --- SQL ------------------------------------------------------------------------------------

bool TNetPersonnel::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_PERSONNEL"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* nom = ColonneTexteSQL(AStructure, "NOM", 30);
  TStructureChamp* prenoms = ColonneTexteSQL(AStructure, "PRENOMS", 30);
  ColonneReferenceSQL(AStructure, "IDENTCIVILITE", false);
  ColonneReferenceSQL(AStructure, "IDENTCUTILISATEUR", false);
  ColonneTexteSQL(AStructure, "GENRE", 50);
  ColonneTexteSQL(AStructure, "ESPACEPNET", 50);
  ColonneTexteSQL(AStructure, "MAIL", 60);
  for (const char* telephone : {"TELFIXE", "TELPORTINDICATIF", "TELPORTNUMERO"}) ColonneTexteSQL(AStructure, telephone, 20);
  ClePrimaireSQL(AStructure, "PK_KAL_PERSONNEL", ident);
  IndexSQLStockee(AStructure, "IX_KAL_PERSONNEL", {nom, prenoms}, false);
  return true;
}

void TNetPersonnel::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                           const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_PERSONNELCIV", "IDENTCIVILITE", "TXiCivilite");
  CleEtrangereSQL(AStructure, AStructures, "FK_PERSONNELCUTIL", "IDENTCUTILISATEUR", "TXiCopieUtilisateur");
}

void TNetPersonnel::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetPersonnel*>(AEnregistrement);
  const auto champ = [&AChamps](const char* ANom) { return AChamps.GetItem(QString::fromLatin1(ANom)); };
  champ("IDENT")->SetValeur(e.Ident);
  champ("NOM")->SetValeur(e.Nom);
  champ("PRENOMS")->SetValeur(e.Prenoms);
  champ("IDENTCIVILITE")->SetValeur(e.IdentCivilite);
  champ("IDENTCUTILISATEUR")->SetValeur(e.IdentTableExterne);
  champ("GENRE")->SetValeur(GenrePersonnelEnChaine(e.Genre));
  champ("ESPACEPNET")->SetValeur(EspaceDuruvOvoEnChaine(e.EspacePNet));
  champ("MAIL")->SetValeur(e.Email);
  champ("TELFIXE")->SetValeur(e.TelephoneFixe);
  champ("TELPORTINDICATIF")->SetValeur(e.TelephonePortable.Indicatif);
  champ("TELPORTNUMERO")->SetValeur(e.TelephonePortable.Numero);
}

// --- the logins of a file below 11.0.0 ------------------------------------------------------------

void TActionPLAIdentifiantsPersonnelAvant11_0_0::Executer(uint32_t ANumero, Ptr<IResultat>&) {
  TXiPersonnel* personnels = BaseXiKS() ? BaseXiKS()->XiPersonnel() : nullptr;
  if (!personnels || !personnels->ArticleExiste(ANumero)) return;
  constexpr auto connexion = TypeGenreConnexion::GConnex_Personnel;
  CreerIdentifiants(ANumero, connexion, LoginUnique(personnels->Lire(ANumero).Nom, connexion), false);
}

// --- the staff synchronisation ------------------------------------------------------------------

void TSynchronisationPersonnel::TraiterPostTable(const TClass*, Ptr<IResultat>& AErreur) {
  AErreur = nullptr;
  if (const Ptr<IServiceAdministreUtilisateur> service = ServiceAdministreUtilisateur(FBase))
    service->SynchroniserPersonnel(false);
}

void TGestionnaireArticlesInitiauxPersonnel::ApresArticlesInitiaux(int32_t ANombreAvant) {
  if (ANombreAvant != 0) return;
  try {
    if (const Ptr<IServiceAdministreUtilisateur> service = ServiceAdministreUtilisateur(BaseXiKS()))
      service->SynchroniserPersonnel(false);
  } catch (const Exception&) {
    // A new base keeps an empty staff list; the users' copies get their rows
    // at the next synchronisation.
  }
}

// --- instanciator -------------------------------------------------------------------------------

TNetXi* TInstanciateurPersonnel::Instancier(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(43), {&FabriqueNetXiKS<TNetPersonnelAvant11_0_0>},
                                          &FabriqueNetXiKS<TNetPersonnel>, &TXiPersonnel::Class());
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (!descripteur || !base) return descripteur;
  if (auto* ancien = dynamic_cast<TNetPersonnelAvant11_0_0*>(descripteur)) {
    auto action = std::make_unique<TActionPLAIdentifiantsPersonnelAvant11_0_0>(base);
    ancien->ActionIdentifiants = action.get();
    descripteur->AjouterActionPostLecture(std::move(action));
  }
  base->DeclarerGestionnaireArticlesInitiaux(TXiPersonnel::Class(),
                                             Nouveau<TGestionnaireArticlesInitiauxPersonnel>(base).get());
  if (TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs())
    convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("SynchronisationPersonnel"),
                                                  NouveauDetenu<TSynchronisationPersonnel>(base),
                                                  {&TXiPersonnel::Class()});
  return descripteur;
}

}  // namespace ks
