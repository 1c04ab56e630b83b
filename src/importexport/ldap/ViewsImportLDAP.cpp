/*
 * Carries the settings of a directory import between the view fields and the properties of a
 * format, and builds the directory source from those fields. The general settings go through
 * LireOptions and EcrireOptions, the choices of one table through LireOptionsTable and
 * EcrireOptionsTable, which keep them under kRequetes. CreerSource turns the loaded settings into
 * a source. It has to run before LireOptionsTable if the mapped columns are to be selected,
 * because that step works on the source's own column list.
 */
#include "importexport/ldap/ViewsImportLDAP.h"

#include <QSet>

#include "core/options/Proprietes.h"

namespace ks {

namespace {

const QString kRequetes = QStringLiteral("REQUETES");

// Builds a numbered key inside the group: table "T" and number 0 give "REQUETES.OBJET_T_0".
QString CleObjet(const QString& ATable, int32_t ANumero) {
  return kRequetes + u'.' + QStringLiteral("OBJET_%1_%2").arg(ATable).arg(ANumero);
}
QString CleFiltre(const QString& ATable) { return kRequetes + QStringLiteral(".FILTRE_") + ATable; }

}  // namespace

// ---------------------------------------------------------------------------
// TViewSourceImportLDAP

TViewSourceImportLDAP::TViewSourceImportLDAP() = default;

// FSourcePossedee is destroyed before the base destructor runs, so a base pointer to the owned
// source is cleared here first. A source owned elsewhere stays referenced.
TViewSourceImportLDAP::~TViewSourceImportLDAP() {
  if (FSource == FSourcePossedee.get()) FSource = nullptr;
}

TSourceImportLDAP* TViewSourceImportLDAP::SourceLDAP() const { return dynamic_cast<TSourceImportLDAP*>(FSource); }

// Each call replaces the owned source, so a reference returned by an earlier call is no longer
// valid afterwards.
TSourceImportLDAP& TViewSourceImportLDAP::CreerSource() {
  QString motDePasse = FPwd.GetValeurEnClair();
  auto source = std::make_unique<TSourceImportLDAP>(FLogin.GetValeurEnClair(), FFiltre, FRacine, FURLServeur,
                                                    motDePasse);
  // This has to follow the construction above, which takes the clear password as an argument.
  EffacerTexteClair(motDePasse);
  source->SetConnexionAnonyme(FAnonyme);
  source->SetSansChiffrement(FSansChiffrement);
  source->SetFichierAutorites(FFichierAutorites);
  // The move below destroys the previous owned source; dropping the pointer first means FSource
  // does not refer to a deleted object in between.
  if (FSource == FSourcePossedee.get()) FSource = nullptr;
  FSourcePossedee = std::move(source);
  FSource = FSourcePossedee.get();
  return *FSourcePossedee;
}

// ---------------------------------------------------------------------------
// TViewImportSimulationLDAP

TViewImportSimulationLDAP::TViewImportSimulationLDAP() : TViewImportSimulation(TypeSourceImport::tsiLDAP) {
  FViewSource = std::make_unique<TViewSourceImportLDAP>();
  FOptionsFormat = std::make_unique<TOptionsFormatImportExport>();
}

// Properties that are absent take the default given in each Get; an absent "VERSION" counts as 1,
// which selects the older reading of the login and password.
void TViewImportSimulationLDAP::LireOptions(const TProprietes& AProprietes) {
  TViewImportSimulation::LireOptions(AProprietes);
  TViewSourceImportLDAP& vue = ViewSourceLDAP();
  const int32_t version = AProprietes.Get(QStringLiteral("VERSION"), int32_t(1));
  vue.FURLServeur = AProprietes.Get(QStringLiteral("URL"), QString());
  vue.FRacine = AProprietes.Get(QStringLiteral("RACINE"), QString());
  vue.FLogin = TypeLoginChiffre();
  const QString login = AProprietes.Get(QStringLiteral("LOGIN"), QString());
  if (!login.isEmpty()) {
    if (version <= 1) {
      vue.FLogin.SetValeurEnClair(login);
    } else {
      try {
        vue.FLogin.DepuisChaineHexa(login);
      } catch (const EConvertError&) {
        // A text that cannot be decoded costs only the login: the value is reset and the remaining
        // settings are still read.
        vue.FLogin = TypeLoginChiffre();
      }
    }
  }
  // Set after the branches above, since each assignment of a fresh TypeLoginChiffre replaces the
  // whole object, this member included.
  vue.FLogin.FModeComparaison = 0;
  vue.FAnonyme = AProprietes.Get(QStringLiteral("ANONYME"), true);
  vue.FMemoPwd = AProprietes.Get(QStringLiteral("MEMORISERMDP"), false);
  vue.FSansChiffrement = AProprietes.Get(QStringLiteral("SANSCHIFFREMENT"), false);
  vue.FFichierAutorites = AProprietes.Get(QStringLiteral("FICHIERAUTORITES"), QString());
  vue.FPwd = TypeMotDePasseChiffre();
  // A stored password is ignored unless remembering is on; FPwd then stays at the fresh value set
  // just above.
  if (vue.FMemoPwd && AProprietes.ProprieteExiste(QStringLiteral("PWD"))) {
    if (version <= 1) {
      if (!vue.FPwd.DepuisFormeV1(AProprietes.GetBlob(QStringLiteral("PWD")))) vue.FPwd = TypeMotDePasseChiffre();
    } else {
      try {
        vue.FPwd.DepuisChaineHexa(AProprietes.Get(QStringLiteral("PWD"), QString()));
      } catch (const EConvertError&) {
        vue.FPwd = TypeMotDePasseChiffre();
      }
    }
  }
}

// The version written must match the forms written: 2 goes with the hexadecimal text of the login
// and password that LireOptions decodes.
void TViewImportSimulationLDAP::EcrireOptions(TProprietes& AProprietes) const {
  const TViewSourceImportLDAP& vue = ViewSourceLDAP();
  AProprietes.Affecter(QStringLiteral("VERSION"), TypeValeurProp(int32_t(2)));
  AProprietes.Affecter(QStringLiteral("URL"), TypeValeurProp(vue.FURLServeur));
  AProprietes.Affecter(QStringLiteral("RACINE"), TypeValeurProp(vue.FRacine));
  AProprietes.Affecter(QStringLiteral("LOGIN"), TypeValeurProp(vue.FLogin.EnChaineHexa()));
  AProprietes.Affecter(QStringLiteral("MEMORISERMDP"), TypeValeurProp(vue.FMemoPwd));
  // Removed before the test, so that a password saved earlier does not survive once remembering is
  // turned off or the password is empty.
  AProprietes.Supprimer(QStringLiteral("PWD"), false);
  if (vue.FMemoPwd && !vue.FPwd.FValeurChiffree.isEmpty())
    AProprietes.Affecter(QStringLiteral("PWD"), TypeValeurProp(vue.FPwd.EnChaineHexa()));
  AProprietes.Affecter(QStringLiteral("ANONYME"), TypeValeurProp(vue.FAnonyme));
  AProprietes.Affecter(QStringLiteral("SANSCHIFFREMENT"), TypeValeurProp(vue.FSansChiffrement));
  AProprietes.Affecter(QStringLiteral("FICHIERAUTORITES"), TypeValeurProp(vue.FFichierAutorites));
  TViewImportSimulation::EcrireOptions(AProprietes);
}

// The classes and the filter are read in every case; the column selection also needs an existing
// source and a property group named after the table.
void TViewImportSimulationLDAP::LireOptionsTable(TProprietes& AProprietes, const QString& ANomTable) {
  TViewSourceImportLDAP& vue = ViewSourceLDAP();
  if (!AProprietes.ProprieteExiste(kRequetes)) AProprietes.Affecter(kRequetes, std::make_unique<TProprietes>());
  vue.FObjet.clear();
  // Reading stops at the first gap: with numbers 0, 1 and 3 present, only 0 and 1 are loaded.
  for (int32_t numero = 0; AProprietes.ProprieteExiste(CleObjet(ANomTable, numero)); ++numero)
    vue.FObjet.append(AProprietes.Get(CleObjet(ANomTable, numero), QString()));
  vue.FFiltre = AProprietes.Get(CleFiltre(ANomTable), QString());

  TSourceImportLDAP* source = vue.SourceLDAP();
  TypeValeurProp groupe;
  if (!source || !AProprietes.TrouverValeur(ANomTable, groupe) || groupe.TypeProp != TypeTypeProp::tvProprietes)
    return;
  // The mapped columns, in the order of the selectable ones.
  QStringList choisis;
  // Walking the source's columns rather than the saved group gives the selection the source's
  // order and leaves out saved names the source does not offer.
  for (const TypeChampSelection& champ : source->TousChampsSource())
    if (groupe.VProprietes->ProprieteExiste(champ.Champs) && !choisis.contains(champ.Champs, Qt::CaseInsensitive))
      choisis.append(champ.Champs);
  // When no saved column matches, the first column of the source is selected, so the list is empty
  // only if the source has none.
  if (choisis.isEmpty() && !source->TousChampsSource().empty()) choisis.append(source->TousChampsSource().front().Champs);
  source->SetListeChamps(choisis);
}

void TViewImportSimulationLDAP::EcrireOptionsTable(TProprietes& AProprietes, const QString& ANomTable) const {
  const TViewSourceImportLDAP& vue = ViewSourceLDAP();
  int32_t numero = 0;
  // After the loop numero is the first unused number. With two classes left out of four, 0 and 1
  // are rewritten and the next loop removes 2 and 3; otherwise the reader would take them for
  // current choices.
  for (const QString& objet : vue.FObjet) AProprietes.Affecter(CleObjet(ANomTable, numero++), TypeValeurProp(objet));
  while (AProprietes.Supprimer(CleObjet(ANomTable, numero), false)) ++numero;
  AProprietes.Affecter(CleFiltre(ANomTable), TypeValeurProp(vue.FFiltre));
}

KS_CLASSE_DEFINIE(TViewSourceImportLDAP)
KS_CLASSE_DEFINIE(TViewImportSimulationLDAP)

}  // namespace ks
