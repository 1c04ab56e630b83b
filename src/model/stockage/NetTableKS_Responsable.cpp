/*
 * Describes how guardians and their links to students are stored and exported to SQL, with
 * descriptors for older layouts of both tables. Opening a base goes through the instanciators,
 * which hand the table line to InstancierTableKS. For a file below 12.0.0, the guardians'
 * instanciator also registers a converter that runs after the authenticators' table. That
 * converter walks the guardians already in the base and has the authenticator service create a
 * login and a random password for each, collecting failures instead of stopping at the first.
 */
#include "model/stockage/NetTableKS_Responsable.h"

#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_Ressource.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_Situation.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Eleve.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetResponsable, Ident, Nom, Prenoms, Adresse, EMail, IdentSituation, IdentCivilite, TelephoneFixe,
               PortableModifie, TelephonePortable, TelephoneBureau, SMSAutorise, DestinataireEnvoiInfo,
               IdentProfession)
KS_TYPE_RECORD_DEFINIE(TypeNetResponsableAvant_10_0_0, Ident, Nom, Prenoms, Adresse, EMail, EMailModifier, IdentSituation,
               IdentCivilite, TelephoneFixe, PortableModifie, TelephonePortable, TelephoneBureau, SMSAutorise,
               DestinataireEnvoiInfo, IdentProfession)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationEleveResponsable, Ident, IdentEleve, IdentResponsable, Niveau, IdentLienParente)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationEleveResponsableAvant12_0_0, Ident, IdentEleve, IdentResponsable, Niveau,
               IdentLienParente, DestinataireBulletin, DestinataireCourrier)

// --- guardians ---------------------------------------------------------------------------------

const auto& TNetResponsable::Colonnes() {
  using N = TypeNetResponsable;
  using X = TypeResponsable;
  using enum TypeRegleReference;
  // Entries follow the stored record's order, while the Colonnes text sets out the SQL columns in
  // another: the civility comes fourth there but after the address and e-mail here. A simple
  // column such as NOM is named in both places, so a rename has to touch both. Some entries don't
  // map one to one: the address carries three foreign keys, the mobile number fills two columns,
  // and PortableModifie is stored without any SQL column.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_RESPONSABLE")
          .Index("IX_KAL_RESPONSABLE", "NOM, PRENOMS, ADRESSE1, IDENTCIVILITE")
          .Colonnes("IDENT, NOM, PRENOMS, IDENTCIVILITE, IDENTSITUATION, IDENTPROFESSION, ADRESSE1, ADRESSE2, "
                    "ADRESSE3, ADRESSE4, CODEPOSTAL, IDENTLIEU, IDENTPAYS, IDENTPROVINCE, EMAIL, TELEPHONEFIXE, "
                    "TELEPHONEPORTABLEINDICATIF, TELEPHONEPORTABLENUMERO, TELEPHONEBUREAU, SMSAUTORISE, "
                    "DESTINATAIREENVOIINFO")
          .Cles("FK_RESPONSABLECIVILITE, FK_RESPONSABLESITUATION, FK_RESPONSABLEPROFESSION, FK_RESPONSABLELIEU, "
                "FK_RESPONSABLEPAYS, FK_RESPONSABLEPROVINCE"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_RESPONSABLE"),
      Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 50, NonNul)),
      Copie<&N::Prenoms, &X::Prenoms>(SqlTexte("PRENOMS", 30, NonNul)),
      AdresseStockee<&N::Adresse, &X::Adresse>(RR_Tolerante, RR_Optionnelle, 8, Cle("FK_RESPONSABLELIEU", "TXiLieu"),
                                               Cle("FK_RESPONSABLEPAYS", "TXiPays"),
                                               Cle("FK_RESPONSABLEPROVINCE", "TXiProvince")),
      Copie<&N::EMail, &X::EMail>(SqlTexte("EMAIL", 100)),
      Reference<&N::IdentSituation, &X::NumeroSituation, &TBaseXiKS::XiSituation>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTSITUATION"), Cle("FK_RESPONSABLESITUATION", "TXiSituation")),
      Reference<&N::IdentCivilite, &X::NumeroCivilite, &TBaseXiKS::XiCivilite>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTCIVILITE"), Cle("FK_RESPONSABLECIVILITE", "TXiCivilite")),
      Copie<&N::TelephoneFixe, &X::TelephoneFixe>(SqlTexte("TELEPHONEFIXE", 20)),
      Copie<&N::PortableModifie, &X::PortableModifie>(),
      TelephonePortableStocke<&N::TelephonePortable, &X::TelephonePortable>("TELEPHONEPORTABLEINDICATIF",
                                                                            "TELEPHONEPORTABLENUMERO"),
      Copie<&N::TelephoneBureau, &X::TelephoneBureau>(SqlTexte("TELEPHONEBUREAU", 20)),
      Copie<&N::SMSAutorise, &X::SMSAutorise>(SqlBooleen("SMSAUTORISE")),
      Copie<&N::DestinataireEnvoiInfo, &X::DestinataireEnvoiInfo>(SqlBooleen("DESTINATAIREENVOIINFO")),
      Reference<&N::IdentProfession, &X::NumeroProfession, &TBaseXiKS::XiProfession>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTPROFESSION"),
          Cle("FK_RESPONSABLEPROFESSION", "TXiProfession")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetResponsable, TypeResponsable, TypeNetResponsable>;
// Older layouts get their own record type but name TNetResponsable as the current descriptor, so a
// change to the current columns concerns them too.
template class TNetXiKSAncien<TNetResponsableAvant_12_0_0, TNetResponsable, TypeNetResponsableAvant_12_0_0>;
// This older record has EMailModifier between EMail and IdentSituation; the current record has no
// such member.
template class TNetXiKSAncien<TNetResponsableAvant_10_0_0, TNetResponsable, TypeNetResponsableAvant_10_0_0>;

// --- the guardians' logins of a file below 12.0.0 -------------------------------------------------

void TCreerAutentifiantResponsableAvant12_0_0::TraiterPostTable(const TClass*, Ptr<IResultat>& AErreur) {
  // Cleared first, so that a null result means no guardian failed, including on the early return
  // below.
  AErreur = nullptr;
  TXiResponsable* responsables = FBase ? FBase->XiResponsable() : nullptr;
  TXiAuthentifiant* authentifiants = FBase ? FBase->XiAuthentifiant() : nullptr;
  const Ptr<IServiceAuthentifiant> service = ServiceAuthentifiant(FBase);
  // Without the guardians, the authenticators or the service there is nothing to create logins
  // with; the step ends quietly and reports no error.
  if (!responsables || !authentifiants || !service) return;
  for (uint32_t numero : responsables->Numeros()) {
    // The try sits inside the loop so that a failure costs one guardian. With three guardians and
    // an Exception on the second, the first and third still get their logins and AErreur carries
    // the second's message. Exceptions of other types leave the loop and end the whole step.
    try {
      const TypeResponsable r = responsables->Lire(numero);
      TypeMotDePasseChiffre motDePasse;
      QString aleatoire = MotDePasseAleatoireKS(FBase);
      motDePasse.SetValeurEnClair(aleatoire);
      // The clear text is wiped once the encrypted holder has been given it, so this call has to
      // stay after SetValeurEnClair; the login below follows the same order.
      EffacerTexteClair(aleatoire);
      QString unique;
      // The search starts from the guardian's name and the guardian connection kind. It runs
      // inside the loop, after the previous guardian's Creer: for two guardians with the same
      // name, the second search comes once the first login has been submitted. Generating all the
      // logins before creating any would lose that order.
      authentifiants->LoginUnique(r.Nom, TypeGenreConnexion::GConnex_Responsable, unique);
      TypeLoginChiffre login;
      login.SetValeurEnClair(unique);
      EffacerTexteClair(unique);
      uint32_t cree = 0;
      service->Creer(numero, TypeGenreConnexion::GConnex_Responsable, TypeGenreAuthentifiant::GAut_Net, login,
                     motDePasse, cree);
    } catch (const Exception& e) {
      // This guardian keeps no login; the next one follows.
      AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
    }
  }
}

// --- links between a student and a guardian -----------------------------------------------------------

const auto& TNetRelationEleveResponsable::Colonnes() {
  using N = TypeNetRelationEleveResponsable;
  using X = TypeRelationEleveResponsable;
  using enum TypeRegleReference;
  // A link needs both its student and its guardian, hence RR_Obligatoire as the second rule of
  // those references, whereas the kinship may be absent. The SQL names say ETUDIANT where the
  // members say Eleve; the entries tie the two together. Both indexes start with the student, one
  // continuing with the guardian and the other with the level.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_ETUDIANTRESPONSABLE")
          .Index("IX_KAL_RELETUDIANTRESP", "IDENTETUDIANT, IDENTRESPONSABLE")
          .Index("IX_KAL_RELETUDIANTNIVEAU", "IDENTETUDIANT, NIVEAU")
          .Colonnes("IDENT, NIVEAU, IDENTETUDIANT, IDENTRESPONSABLE, IDENTLIENPARENTE"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_RELETUDIANTRESPONSABLE"),
      Reference<&N::IdentEleve, &X::NumeroEleve, &TBaseXiKS::XiEleve>(
          RR_Tolerante, RR_Obligatoire, SqlReference("IDENTETUDIANT"), Cle("FK_RELETUDIANTRESPETUDIANT", "TXiEleve")),
      Reference<&N::IdentResponsable, &X::NumeroResponsable, &TBaseXiKS::XiResponsable>(
          RR_Tolerante, RR_Obligatoire, SqlReference("IDENTRESPONSABLE"),
          Cle("FK_RELETUDIANTRESPRESPONSABLE", "TXiResponsable")),
      Copie<&N::Niveau, &X::Niveau>(SqlCardinal("NIVEAU", NonNul)),
      Reference<&N::IdentLienParente, &X::NumeroLienParente, &TBaseXiKS::XiLienParente>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTLIENPARENTE"),
          Cle("FK_RELETUDIANTRESPLIENPARENTE", "TXiLienParente")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationEleveResponsable, TypeRelationEleveResponsable,
                                TypeNetRelationEleveResponsable>;
// The record before 12.0.0 ends with two more members, DestinataireBulletin and
// DestinataireCourrier, that the current link record doesn't have.
template class TNetXiKSAncien<TNetRelationEleveResponsableAvant12_0_0, TNetRelationEleveResponsable,
                              TypeNetRelationEleveResponsableAvant12_0_0>;

// --- instanciators ---------------------------------------------------------------------------------

// The descriptor of the file's layout and, below 12.0.0 with a
// converters' dictionary, the guardians' logins after the authenticators.
TNetXi* TInstanciateurResponsable::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurResponsable, TNetResponsable>(ANetBase, ALigne);
  // Gives null when the base is of another class; the converter needs a TBaseXiKS to reach the
  // guardians and authenticators, so it is then not registered.
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs();
  // The comparison is strict: a file at 11.5.0 gets the converter, one at 12.0.0 does not. Naming
  // TXiAuthentifiant as the table to wait for matters, because the step asks that table for free
  // logins; run earlier, it would not see those the file already holds. The guardians must be
  // loaded by then as well, since the step reads them from the base.
  if (descripteur && base && convertisseurs && ANetBase->GetVersionDonnees() < TypeVersion{12, 0, 0})
    convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("CreerAutentifiantResponsableAvant12_0_0"),
                                                  NouveauDetenu<TCreerAutentifiantResponsableAvant12_0_0>(base),
                                                  {&TXiAuthentifiant::Class()});
  return descripteur;
}

TNetXi* TInstanciateurRelationEleveResponsable::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // The line goes through unchanged: links need no converter and no minimum version computed here.
  return InstancierTableKS<TInstanciateurRelationEleveResponsable, TNetRelationEleveResponsable>(ANetBase, ALigne);
}

KS_CLASSE_DEFINIE(TCreerAutentifiantResponsableAvant12_0_0)

}  // namespace ks
