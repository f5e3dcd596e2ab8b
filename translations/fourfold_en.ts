<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CommandLine</name>
    <message>
        <source>ウィンドウの言語: ja（日本語）または en（英語）</source>
        <translation>The window&apos;s language: ja (Japanese) or en (English)</translation>
    </message>
    <message>
        <source>余分な引数があります: %1</source>
        <translation>Unexpected arguments: %1</translation>
    </message>
    <message>
        <source>--lang には ja か en を指定します: %1</source>
        <translation>--lang takes ja or en, not %1</translation>
    </message>
</context>
<context>
    <name>Cp932</name>
    <message>
        <source>iconv が %1 の文字を変換できないため、起動できません</source>
        <translation>The program cannot start: iconv cannot convert the characters of %1</translation>
    </message>
</context>
<context>
    <name>Design</name>
    <message>
        <source>対応のある2群</source>
        <translation>Paired</translation>
    </message>
    <message>
        <source>診断検査</source>
        <translation>Diagnostic test</translation>
    </message>
    <message>
        <source>独立な2群</source>
        <translation>Independent groups</translation>
    </message>
    <message>
        <source>層別（2×2×K）</source>
        <translation>Stratified (2×2×K)</translation>
    </message>
</context>
<context>
    <name>EffectRows</name>
    <message>
        <source>オッズ比（標本）</source>
        <translation>Odds ratio (sample)</translation>
    </message>
    <message>
        <source>オッズ比（条件付き最尤推定）</source>
        <translation>Odds ratio (conditional MLE)</translation>
    </message>
    <message>
        <source>正確</source>
        <translation>exact</translation>
    </message>
    <message>
        <source>リスク比</source>
        <translation>Risk ratio</translation>
    </message>
    <message>
        <source>リスク差</source>
        <translation>Risk difference</translation>
    </message>
    <message>
        <source>NNT（治療必要数）</source>
        <translation>NNT (number needed to treat)</translation>
    </message>
    <message>
        <source>φ係数</source>
        <translation>Phi coefficient</translation>
    </message>
    <message>
        <source>mid-p（両側）</source>
        <translation>mid-p (two-sided)</translation>
    </message>
    <message>
        <source>mid-p（片側）</source>
        <translation>mid-p (one-sided)</translation>
    </message>
    <message>
        <source>区間は無限大を通ります：
NNT ≥ 下限 または
NNT ≤ 上限</source>
        <translation>The interval passes through infinity:
NNT ≥ lower limit or
NNT ≤ upper limit</translation>
    </message>
</context>
<context>
    <name>ErrorMessage</name>
    <message>
        <source>0 による浮動小数点数除算</source>
        <translation>Floating point division by zero</translation>
    </message>
    <message>
        <source>不正な浮動小数点数演算命令</source>
        <translation>Invalid floating point operation</translation>
    </message>
    <message>
        <source>浮動小数点数のオーバーフロー</source>
        <translation>Floating point overflow</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は浮動小数点数ではありません</source>
        <translation>&apos;%1&apos; is not a valid floating point value</translation>
    </message>
</context>
<context>
    <name>PastedBlock</name>
    <message>
        <source>貼り付けられません: %1行%2列目が空です</source>
        <translation>Cannot paste: row %1, column %2 is empty</translation>
    </message>
    <message>
        <source>貼り付けられません: %1行%2列目の「%3」は度数（9桁までの0以上の整数）ではありません</source>
        <translation>Cannot paste: &quot;%3&quot; in row %1, column %2 is not a count (a whole number from 0 to 999,999,999)</translation>
    </message>
    <message>
        <source>貼り付けられません: 合計が度数と合いません</source>
        <translation>Cannot paste: the totals do not match the counts</translation>
    </message>
    <message>
        <source>貼り付けられません: 数でも2×2の表でもありません</source>
        <translation>Cannot paste: neither a number nor a 2×2 table</translation>
    </message>
    <message>
        <source>2×2の表を貼り付けました</source>
        <translation>2×2 table pasted</translation>
    </message>
</context>
<context>
    <name>ResultTableHtml</name>
    <message>
        <source>度数 a（行1・列1）</source>
        <translation>Count a (row 1, column 1)</translation>
    </message>
    <message>
        <source>度数 b（行1・列2）</source>
        <translation>Count b (row 1, column 2)</translation>
    </message>
    <message>
        <source>度数 c（行2・列1）</source>
        <translation>Count c (row 2, column 1)</translation>
    </message>
    <message>
        <source>度数 d（行2・列2）</source>
        <translation>Count d (row 2, column 2)</translation>
    </message>
    <message>
        <source>行1の合計 n1_</source>
        <translation>Total of row 1 n1_</translation>
    </message>
    <message>
        <source>行2の合計 n2_</source>
        <translation>Total of row 2 n2_</translation>
    </message>
    <message>
        <source>列1の合計 n_1</source>
        <translation>Total of column 1 n_1</translation>
    </message>
    <message>
        <source>列2の合計 n_2</source>
        <translation>Total of column 2 n_2</translation>
    </message>
    <message>
        <source>総度数 n</source>
        <translation>Grand total n</translation>
    </message>
    <message>
        <source>期待度数 Ea</source>
        <translation>Expected frequency Ea</translation>
    </message>
    <message>
        <source>期待度数 Eb</source>
        <translation>Expected frequency Eb</translation>
    </message>
    <message>
        <source>期待度数 Ec</source>
        <translation>Expected frequency Ec</translation>
    </message>
    <message>
        <source>期待度数 Ed</source>
        <translation>Expected frequency Ed</translation>
    </message>
    <message>
        <source>Fisherの正確確率法 両側検定の生起確率</source>
        <translation>Fisher&apos;s exact test, two-sided p-value</translation>
    </message>
    <message>
        <source>Fisherの正確確率法 片側検定の生起確率</source>
        <translation>Fisher&apos;s exact test, one-sided p-value</translation>
    </message>
    <message>
        <source>Yatesの補正をしたカイ２乗</source>
        <translation>Chi-square with Yates&apos; correction</translation>
    </message>
    <message>
        <source>Yatesの補正をしたカイ２乗の上側確率</source>
        <translation>p-value of the chi-square with Yates&apos; correction</translation>
    </message>
    <message>
        <source>カイ２乗（参考）</source>
        <translation>Uncorrected chi-square (for reference)</translation>
    </message>
    <message>
        <source>カイ２乗（参考）の上側確率</source>
        <translation>p-value of the uncorrected chi-square (for reference)</translation>
    </message>
    <message>
        <source>信頼水準（%）</source>
        <translation>Confidence level (%)</translation>
    </message>
    <message>
        <source>効果量</source>
        <translation>Effect size</translation>
    </message>
    <message>
        <source>推定値</source>
        <translation>Estimate</translation>
    </message>
    <message>
        <source>信頼区間の下限</source>
        <translation>Lower confidence limit</translation>
    </message>
    <message>
        <source>信頼区間の上限</source>
        <translation>Upper confidence limit</translation>
    </message>
    <message>
        <source>区間の求め方</source>
        <translation>Interval method</translation>
    </message>
    <message>
        <source>（Haldaneの½補正）</source>
        <translation> (Haldane&apos;s ½ correction)</translation>
    </message>
    <message>
        <source>まだ計算していません</source>
        <translation>not calculated yet</translation>
    </message>
    <message>
        <source>この表の計算が途中で止まりました</source>
        <translation>the calculation of this table stopped before them</translation>
    </message>
    <message>
        <source>計算の後で度数が変わりました</source>
        <translation>the counts have changed since the calculation</translation>
    </message>
    <message>
        <source>計算の後で信頼水準が変わりました</source>
        <translation>the confidence level has changed since the calculation</translation>
    </message>
    <message>
        <source>表が大きすぎるためFisherの正確確率法は求めていません</source>
        <translation>Fisher&apos;s exact test is not computed for a table this large</translation>
    </message>
    <message>
        <source>度数がすべて0です</source>
        <translation>all counts are 0</translation>
    </message>
    <message>
        <source>注</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>空欄は省いた値です（%1）</source>
        <translation>Empty cells are values left out: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>; </translation>
    </message>
    <message>
        <source>計算の後で有病率が変わりました</source>
        <translation>the prevalence has changed since the calculation</translation>
    </message>
</context>
<context>
    <name>StaleReason</name>
    <message>
        <source>古い値です：前回の計算の後で度数と有病率が変わりました。「計算」で更新されます</source>
        <translation>Out of date: the counts and the prevalence have changed since the last calculation. Calculate updates it.</translation>
    </message>
    <message>
        <source>古い値です：前回の計算の後で有病率が変わりました。「計算」で更新されます</source>
        <translation>Out of date: the prevalence has changed since the last calculation. Calculate updates it.</translation>
    </message>
    <message>
        <source>古い値です：前回の計算の後で度数と信頼水準が変わりました。「計算」で更新されます</source>
        <translation>Out of date: the counts and the confidence level have changed since the last calculation. Calculate updates it.</translation>
    </message>
    <message>
        <source>古い値です：前回の計算の後で信頼水準が変わりました。「計算」で更新されます</source>
        <translation>Out of date: the confidence level has changed since the last calculation. Calculate updates it.</translation>
    </message>
    <message>
        <source>古い値です：前回の計算の後で度数が変わりました。「計算」で更新されます</source>
        <translation>Out of date: the counts have changed since the last calculation. Calculate updates it.</translation>
    </message>
</context>
<context>
    <name>TDesignArea</name>
    <message>
        <source>信頼水準（%）</source>
        <translation>Confidence level (%)</translation>
    </message>
</context>
<context>
    <name>TDesignChoice</name>
    <message>
        <source>研究デザイン</source>
        <translation>Study design</translation>
    </message>
    <message>
        <source>研究デザイン(&amp;D)</source>
        <translation>&amp;Design</translation>
    </message>
</context>
<context>
    <name>TDiagnosticArea</name>
    <message>
        <source>推定値</source>
        <translation>Estimate</translation>
    </message>
    <message>
        <source>下限（Wilson）</source>
        <translation>Lower (Wilson)</translation>
    </message>
    <message>
        <source>信頼区間の下限</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>上限（Wilson）</source>
        <translation>Upper (Wilson)</translation>
    </message>
    <message>
        <source>信頼区間の上限</source>
        <translation>Upper limit</translation>
    </message>
    <message>
        <source>下限（正確）</source>
        <translation>Lower (exact)</translation>
    </message>
    <message>
        <source>正確</source>
        <translation>exact</translation>
    </message>
    <message>
        <source>上限（正確）</source>
        <translation>Upper (exact)</translation>
    </message>
    <message>
        <source>感度</source>
        <translation>Sensitivity</translation>
    </message>
    <message>
        <source>特異度</source>
        <translation>Specificity</translation>
    </message>
    <message>
        <source>陽性的中率 PPV</source>
        <translation>Positive predictive value</translation>
    </message>
    <message>
        <source>陰性的中率 NPV</source>
        <translation>Negative predictive value</translation>
    </message>
    <message>
        <source>有病率（標本）</source>
        <translation>Prevalence (sample)</translation>
    </message>
    <message>
        <source>正診率</source>
        <translation>Accuracy</translation>
    </message>
    <message>
        <source>YoudenのJ</source>
        <translation>Youden&apos;s J</translation>
    </message>
    <message>
        <source>対数法</source>
        <translation>log</translation>
    </message>
    <message>
        <source>陽性尤度比 LR+</source>
        <translation>Positive likelihood ratio</translation>
    </message>
    <message>
        <source>陰性尤度比 LR−</source>
        <translation>Negative likelihood ratio</translation>
    </message>
    <message>
        <source>診断オッズ比 DOR</source>
        <translation>Diagnostic odds ratio</translation>
    </message>
    <message>
        <source>尤度比と診断オッズ比</source>
        <translation>Likelihood ratios</translation>
    </message>
    <message>
        <source>区間の求め方</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>指定した有病率での陽性的中率 PPV</source>
        <translation>Positive predictive value at the stated prevalence</translation>
    </message>
    <message>
        <source>指定した有病率での陰性的中率 NPV</source>
        <translation>Negative predictive value at the stated prevalence</translation>
    </message>
    <message>
        <source>指定した有病率での予測値</source>
        <translation>Predictive values at a stated prevalence</translation>
    </message>
    <message>
        <source>予測値を求める有病率（%）</source>
        <translation>Prevalence for the predictive values (%)</translation>
    </message>
    <message>
        <source>有病率(&amp;P)</source>
        <translation>&amp;Prevalence</translation>
    </message>
    <message>
        <source>検査陽性</source>
        <translation>Test positive</translation>
    </message>
    <message>
        <source>検査陰性</source>
        <translation>Test negative</translation>
    </message>
    <message>
        <source>疾患あり</source>
        <translation>Disease present</translation>
    </message>
    <message>
        <source>疾患なし</source>
        <translation>Disease absent</translation>
    </message>
    <message>
        <source>検査の精度と信頼区間</source>
        <translation>Test accuracy and confidence intervals</translation>
    </message>
    <message>
        <source>有病率は0～100(%)の範囲で指定してください</source>
        <translation>The prevalence must be between 0 and 100 (%)</translation>
    </message>
    <message>
        <source>有病率（%）</source>
        <translation>Prevalence (%)</translation>
    </message>
    <message>
        <source>負の度数があるため求められません</source>
        <translation>Not defined: a count is negative</translation>
    </message>
    <message>
        <source>度数がすべて0のため求められません</source>
        <translation>Not defined: all counts are 0</translation>
    </message>
    <message>
        <source>疾患ありの例がないため求められません</source>
        <translation>Not defined: no subject has the disease</translation>
    </message>
    <message>
        <source>疾患なしの例がないため求められません</source>
        <translation>Not defined: every subject has the disease</translation>
    </message>
    <message>
        <source>検査陽性の例がないため求められません</source>
        <translation>Not defined: no test result is positive</translation>
    </message>
    <message>
        <source>検査陰性の例がないため求められません</source>
        <translation>Not defined: no test result is negative</translation>
    </message>
    <message>
        <source>a または b が0のため求められません</source>
        <translation>Not defined: a or b is 0</translation>
    </message>
    <message>
        <source>c または d が0のため求められません</source>
        <translation>Not defined: c or d is 0</translation>
    </message>
    <message>
        <source>0の度数があるため求められません</source>
        <translation>Not defined: a count is 0</translation>
    </message>
    <message>
        <source>ad と bc がともに0のため求められません</source>
        <translation>Not defined: ad and bc are both 0</translation>
    </message>
    <message>
        <source>この有病率では値が定まりません</source>
        <translation>Not defined at this prevalence</translation>
    </message>
    <message>
        <source>この表では値が定まりません</source>
        <translation>Not defined for this table</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>lower limit</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>upper limit</translation>
    </message>
    <message>
        <source>陽性的中率</source>
        <translation>PPV</translation>
    </message>
    <message>
        <source>陰性的中率</source>
        <translation>NPV</translation>
    </message>
</context>
<context>
    <name>TEffectArea</name>
    <message>
        <source>度数がすべて0のため求められません</source>
        <translation>Not defined: all counts are 0</translation>
    </message>
    <message>
        <source>行の合計が0の行があるため求められません</source>
        <translation>Not defined: a row total is 0</translation>
    </message>
    <message>
        <source>列の合計が0の列があるため求められません</source>
        <translation>Not defined: a column total is 0</translation>
    </message>
    <message>
        <source>この表では値が定まりません</source>
        <translation>Not defined for this table</translation>
    </message>
    <message>
        <source>効果量と信頼区間</source>
        <translation>Effect sizes and confidence intervals</translation>
    </message>
    <message>
        <source>信頼水準（%）</source>
        <translation>Confidence level (%)</translation>
    </message>
    <message>
        <source>信頼水準(&amp;L)</source>
        <translation>Confidence &amp;level</translation>
    </message>
    <message>
        <source>推定値</source>
        <translation>Estimate</translation>
    </message>
    <message>
        <source>信頼区間の下限</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>信頼区間の上限</source>
        <translation>Upper limit</translation>
    </message>
    <message>
        <source>区間の求め方</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>%1 信頼区間の下限</source>
        <translation>%1, lower confidence limit</translation>
    </message>
    <message>
        <source>%1 信頼区間の上限</source>
        <translation>%1, upper confidence limit</translation>
    </message>
    <message>
        <source>信頼水準は50～99.99(%)の範囲で指定してください</source>
        <translation>The confidence level must be between 50 and 99.99 (%)</translation>
    </message>
    <message>
        <source>Haldaneの½補正：空の行・列があり、情報を持ちません</source>
        <translation>Haldane&apos;s ½ correction: a row or column is empty and carries no information</translation>
    </message>
    <message>
        <source>Haldaneの½補正あり</source>
        <translation>With Haldane&apos;s ½ correction</translation>
    </message>
    <message>
        <source>検出力(&amp;W)...</source>
        <translation>Po&amp;wer...</translation>
    </message>
</context>
<context>
    <name>TForestPlot</name>
    <message>
        <source>フォレストプロット</source>
        <translation>Forest plot</translation>
    </message>
    <message>
        <source>□ 0のセルがあり、各セルに1/2を加えた層</source>
        <translation>□ stratum with a zero cell: ½ added to every cell</translation>
    </message>
    <message>
        <source>* Mantel–Haenszelの重みが0の層（最小の箱）</source>
        <translation>* stratum of Mantel–Haenszel weight 0 (smallest box)</translation>
    </message>
    <message>
        <source>ほか%1層は図に描いていません</source>
        <translation>%1 more strata not drawn</translation>
    </message>
    <message>
        <source>条件付き推定は計算中です</source>
        <translation>The conditional estimate is being computed</translation>
    </message>
    <message>
        <source>まだ計算していません</source>
        <translation>Not calculated yet</translation>
    </message>
    <message>
        <source>オッズ比の目盛 %1～%2（対数）</source>
        <translation>Odds ratio scale %1 to %2 (log)</translation>
    </message>
    <message>
        <source>層 %1: オッズ比 %2、重み %3</source>
        <translation>Stratum %1: odds ratio %2, weight %3</translation>
    </message>
    <message>
        <source>（各セルに1/2を加えた値）</source>
        <translation>(½ added to every cell)</translation>
    </message>
    <message>
        <source>Mantel–Haenszel: オッズ比 %1</source>
        <translation>Mantel–Haenszel: odds ratio %1</translation>
    </message>
    <message>
        <source>条件付き最尤推定: オッズ比 %1</source>
        <translation>Conditional MLE: odds ratio %1</translation>
    </message>
    <message>
        <source>「計算」で層ごとのオッズ比の図を描きます</source>
        <translation>Calculate draws the odds ratios of the strata</translation>
    </message>
    <message>
        <source>層</source>
        <translation>Stratum</translation>
    </message>
    <message>
        <source>オッズ比と%1%信頼区間</source>
        <translation>Odds ratio with %1% confidence interval</translation>
    </message>
    <message>
        <source>MH</source>
        <translation>MH</translation>
    </message>
    <message>
        <source>条件付き</source>
        <translation>CMLE</translation>
    </message>
    <message>
        <source>オッズ比（対数目盛）</source>
        <translation>Odds ratio (log scale)</translation>
    </message>
    <message>
        <source>%1（信頼区間 %2～%3）</source>
        <translation>%1 (confidence interval %2 to %3)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>2x2分割表の独立性の検定</source>
        <translation>2x2 Contingency Table Independence Test</translation>
    </message>
    <message>
        <source>Yatesの方法を用いる条件を満たしています。</source>
        <translation>Yates&apos; correction applies: its conditions are met.</translation>
    </message>
    <message>
        <source>Yatesの方法を用いる条件を満たしていません。標本数が少なすぎる(&lt;40)かまたは期待度数が小さすぎます(&lt;5)。</source>
        <translation>Yates&apos; correction does not apply: the sample is too small (&lt;40) or an expected frequency is too small (&lt;5).</translation>
    </message>
    <message>
        <source>データと周辺度数（四分表）</source>
        <translation>Counts and marginal totals (fourfold table)</translation>
    </message>
    <message>
        <source>期待度数</source>
        <translation>Expected frequencies</translation>
    </message>
    <message>
        <source>Fisherの正確確率法</source>
        <translation>Fisher&apos;s exact test</translation>
    </message>
    <message>
        <source>両側検定の場合の生起確率</source>
        <translation>Two-sided p-value</translation>
    </message>
    <message>
        <source>片側検定の場合の生起確率</source>
        <translation>One-sided p-value</translation>
    </message>
    <message>
        <source>Yatesの連続性の補正をしたカイ２乗</source>
        <translation>Chi-square with Yates&apos; continuity correction</translation>
    </message>
    <message>
        <source>上側確率</source>
        <translation>p-value</translation>
    </message>
    <message>
        <source>カイ２乗（参考）</source>
        <translation>Uncorrected chi-square (for reference)</translation>
    </message>
    <message>
        <source>状況</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>計算(&amp;G)</source>
        <translation>&amp;Calculate</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>C&amp;opy</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>a（行1・列1の度数）</source>
        <translation>a (count in row 1, column 1)</translation>
    </message>
    <message>
        <source>b（行1・列2の度数）</source>
        <translation>b (count in row 1, column 2)</translation>
    </message>
    <message>
        <source>c（行2・列1の度数）</source>
        <translation>c (count in row 2, column 1)</translation>
    </message>
    <message>
        <source>d（行2・列2の度数）</source>
        <translation>d (count in row 2, column 2)</translation>
    </message>
    <message>
        <source>n1_（行1の合計）</source>
        <translation>n1_ (total of row 1)</translation>
    </message>
    <message>
        <source>n2_（行2の合計）</source>
        <translation>n2_ (total of row 2)</translation>
    </message>
    <message>
        <source>n_1（列1の合計）</source>
        <translation>n_1 (total of column 1)</translation>
    </message>
    <message>
        <source>n_2（列2の合計）</source>
        <translation>n_2 (total of column 2)</translation>
    </message>
    <message>
        <source>n（総度数）</source>
        <translation>n (grand total)</translation>
    </message>
    <message>
        <source>期待度数 Ea</source>
        <translation>Expected frequency Ea</translation>
    </message>
    <message>
        <source>期待度数 Eb</source>
        <translation>Expected frequency Eb</translation>
    </message>
    <message>
        <source>期待度数 Ec</source>
        <translation>Expected frequency Ec</translation>
    </message>
    <message>
        <source>期待度数 Ed</source>
        <translation>Expected frequency Ed</translation>
    </message>
    <message>
        <source>Fisher 両側検定の生起確率</source>
        <translation>Fisher&apos;s exact test, two-sided p-value</translation>
    </message>
    <message>
        <source>Fisher 片側検定の生起確率</source>
        <translation>Fisher&apos;s exact test, one-sided p-value</translation>
    </message>
    <message>
        <source>Yatesの補正をしたカイ２乗</source>
        <translation>Chi-square with Yates&apos; correction</translation>
    </message>
    <message>
        <source>Yatesの補正をしたカイ２乗の上側確率</source>
        <translation>p-value of the chi-square with Yates&apos; correction</translation>
    </message>
    <message>
        <source>カイ２乗（参考）の上側確率</source>
        <translation>p-value of the uncorrected chi-square (for reference)</translation>
    </message>
    <message>
        <source>クリップボードを開くことができません</source>
        <translation>Cannot open the clipboard</translation>
    </message>
    <message>
        <source>計算中です...</source>
        <translation>Calculating...</translation>
    </message>
    <message>
        <source>ChiSq...</source>
        <translation>Chi-square...</translation>
    </message>
    <message>
        <source>Yates...</source>
        <translation>Yates...</translation>
    </message>
    <message>
        <source>Fisher（両側）...</source>
        <translation>Fisher (two-sided)...</translation>
    </message>
    <message>
        <source>Fisher（片側）...</source>
        <translation>Fisher (one-sided)...</translation>
    </message>
    <message>
        <source>計算終了</source>
        <translation>Calculation finished</translation>
    </message>
    <message>
        <source>表が大きすぎるため求めていません（前の表の値）</source>
        <translation>Not computed: the table is too large (the value shown is the previous table&apos;s)</translation>
    </message>
    <message>
        <source>CHISQ</source>
        <translation>CHISQ</translation>
    </message>
</context>
<context>
    <name>TFourfoldDisplay</name>
    <message>
        <source>行%1</source>
        <translation>Row %1</translation>
    </message>
    <message>
        <source>列%1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>負の度数があるため
図は描けません</source>
        <translation>A count is negative:
there is no display</translation>
    </message>
    <message>
        <source>度数がすべて0のため
図は描けません</source>
        <translation>All counts are 0:
there is no display</translation>
    </message>
    <message>
        <source>合計が0の行または列があるため
標準化できません</source>
        <translation>A row or column total is 0:
the table cannot be standardised</translation>
    </message>
    <message>
        <source>面積は周辺度数をそろえた表の度数</source>
        <translation>Areas: counts standardised to equal margins</translation>
    </message>
    <message>
        <source>度数0のセルがあるため信頼環はありません</source>
        <translation>No confidence rings: a cell count is 0</translation>
    </message>
    <message>
        <source>環はオッズ比の%1%信頼区間</source>
        <translation>Rings: %1% confidence interval of the odds ratio</translation>
    </message>
    <message>
        <source>四分表の図</source>
        <translation>Fourfold display</translation>
    </message>
    <message>
        <source>オッズ比 %1（信頼区間 %2～%3）</source>
        <translation>Odds ratio %1 (confidence interval %2 to %3)</translation>
    </message>
</context>
<context>
    <name>THelpViewer</name>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>%1（バージョン %2）</source>
        <translation>%1 (version %2)</translation>
    </message>
    <message>
        <source>ヘルプファイルが見つかりません。</source>
        <translation>The help file cannot be found.</translation>
    </message>
    <message>
        <source>ヘルプファイルを開くことができません。</source>
        <translation>The help file cannot be opened.</translation>
    </message>
</context>
<context>
    <name>TMeasureGrid</name>
    <message>
        <source>%1 %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>TPairedArea</name>
    <message>
        <source>カイ２乗</source>
        <translation>Chi-square</translation>
    </message>
    <message>
        <source>両側確率</source>
        <translation>Two-sided p</translation>
    </message>
    <message>
        <source>補正なし</source>
        <translation>Uncorrected</translation>
    </message>
    <message>
        <source>McNemar検定（補正なし）</source>
        <translation>McNemar&apos;s test (uncorrected)</translation>
    </message>
    <message>
        <source>連続性の補正あり</source>
        <translation>Continuity corrected</translation>
    </message>
    <message>
        <source>McNemar検定（連続性の補正あり）</source>
        <translation>McNemar&apos;s test (continuity corrected)</translation>
    </message>
    <message>
        <source>正確（二項分布）</source>
        <translation>Exact (binomial)</translation>
    </message>
    <message>
        <source>McNemar検定（正確）</source>
        <translation>McNemar&apos;s test (exact)</translation>
    </message>
    <message>
        <source>mid-p</source>
        <translation>mid-p</translation>
    </message>
    <message>
        <source>McNemar検定（mid-p）</source>
        <translation>McNemar&apos;s test (mid-p)</translation>
    </message>
    <message>
        <source>McNemar検定</source>
        <translation>McNemar&apos;s test</translation>
    </message>
    <message>
        <source>推定値</source>
        <translation>Estimate</translation>
    </message>
    <message>
        <source>信頼区間の下限</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>信頼区間の上限</source>
        <translation>Upper limit</translation>
    </message>
    <message>
        <source>対応のあるオッズ比 b/c</source>
        <translation>Paired odds ratio b/c</translation>
    </message>
    <message>
        <source>対応のある差 p1 − p2</source>
        <translation>Paired difference p1 − p2</translation>
    </message>
    <message>
        <source>1回目の「あり」の割合 p1</source>
        <translation>First: proportion of yes, p1</translation>
    </message>
    <message>
        <source>2回目の「あり」の割合 p2</source>
        <translation>Second: proportion of yes, p2</translation>
    </message>
    <message>
        <source>正確</source>
        <translation>exact</translation>
    </message>
    <message>
        <source>区間の求め方</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>1回目：あり</source>
        <translation>First: yes</translation>
    </message>
    <message>
        <source>1回目：なし</source>
        <translation>First: no</translation>
    </message>
    <message>
        <source>2回目：あり</source>
        <translation>Second: yes</translation>
    </message>
    <message>
        <source>2回目：なし</source>
        <translation>Second: no</translation>
    </message>
    <message>
        <source>効果量と信頼区間</source>
        <translation>Effect sizes and confidence intervals</translation>
    </message>
    <message>
        <source>負の度数があるため求められません</source>
        <translation>Not defined: a count is negative</translation>
    </message>
    <message>
        <source>度数がすべて0のため求められません</source>
        <translation>Not defined: all counts are 0</translation>
    </message>
    <message>
        <source>不一致のペア（b、c）がないため求められません</source>
        <translation>Not defined: there are no discordant pairs (b, c)</translation>
    </message>
    <message>
        <source>b または c が0のため求められません</source>
        <translation>Not defined: b or c is 0</translation>
    </message>
    <message>
        <source>この表では値が定まりません</source>
        <translation>Not defined for this table</translation>
    </message>
    <message>
        <source>カイ２乗の値</source>
        <translation>chi-square</translation>
    </message>
    <message>
        <source>両側のp値</source>
        <translation>two-sided p-value</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>lower limit</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>upper limit</translation>
    </message>
</context>
<context>
    <name>TPictureWidget</name>
    <message>
        <source>画像としてコピー(&amp;C)</source>
        <translation>&amp;Copy as Image</translation>
    </message>
    <message>
        <source>PNGで保存(&amp;P)...</source>
        <translation>Save as &amp;PNG...</translation>
    </message>
    <message>
        <source>PNGで保存</source>
        <translation>Save as PNG</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>SVGで保存(&amp;S)...</source>
        <translation>Save as &amp;SVG...</translation>
    </message>
    <message>
        <source>SVGで保存</source>
        <translation>Save as SVG</translation>
    </message>
    <message>
        <source>SVG 画像 (*.svg)</source>
        <translation>SVG images (*.svg)</translation>
    </message>
    <message>
        <source>図を保存できませんでした: %1</source>
        <translation>The picture could not be saved: %1</translation>
    </message>
</context>
<context>
    <name>TPowerDialog</name>
    <message>
        <source>Fisherの正確確率検定（両側）</source>
        <translation>Fisher&apos;s exact test (two-sided)</translation>
    </message>
    <message>
        <source>Fisherの正確確率検定（片側、p1 &gt; p2）</source>
        <translation>Fisher&apos;s exact test (one-sided, p1 &gt; p2)</translation>
    </message>
    <message>
        <source>Fisherの正確確率検定（片側、p1 &lt; p2）</source>
        <translation>Fisher&apos;s exact test (one-sided, p1 &lt; p2)</translation>
    </message>
    <message>
        <source>mid-p検定（両側）</source>
        <translation>Mid-p test (two-sided)</translation>
    </message>
    <message>
        <source>カイ２乗検定（補正なし）</source>
        <translation>Chi-square test (uncorrected)</translation>
    </message>
    <message>
        <source>Yatesの補正をしたカイ２乗検定</source>
        <translation>Chi-square test with Yates&apos; correction</translation>
    </message>
    <message>
        <source>Boschlooの検定（両側）</source>
        <translation>Boschloo&apos;s test (two-sided)</translation>
    </message>
    <message>
        <source>Barnardの検定（プールした分散、両側）</source>
        <translation>Barnard&apos;s test (pooled variance, two-sided)</translation>
    </message>
    <message>
        <source>検出力と標本の大きさ</source>
        <translation>Power and sample size</translation>
    </message>
    <message>
        <source>検定(&amp;T)</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>検定</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>検出力を求める(&amp;O)</source>
        <translation>Find the p&amp;ower</translation>
    </message>
    <message>
        <source>標本の大きさを求める(&amp;Z)</source>
        <translation>Find the sample si&amp;ze</translation>
    </message>
    <message>
        <source>p1（群1の事象の割合）(&amp;1)</source>
        <translation>p1 (event probability, group &amp;1)</translation>
    </message>
    <message>
        <source>p2（群2の事象の割合）(&amp;2)</source>
        <translation>p2 (event probability, group &amp;2)</translation>
    </message>
    <message>
        <source>有意水準 α(&amp;A)</source>
        <translation>Significance level α (&amp;A)</translation>
    </message>
    <message>
        <source>n1（群1の大きさ）(&amp;N)</source>
        <translation>&amp;n1 (size of group 1)</translation>
    </message>
    <message>
        <source>n2（群2の大きさ）(&amp;M)</source>
        <translation>n2 (size of group 2) (&amp;M)</translation>
    </message>
    <message>
        <source>目標の検出力(&amp;E)</source>
        <translation>Targ&amp;et power</translation>
    </message>
    <message>
        <source>群の大きさの比 n2/n1(&amp;R)</source>
        <translation>&amp;Ratio of group sizes n2/n1</translation>
    </message>
    <message>
        <source>図の n1 の上限(&amp;U)</source>
        <translation>&amp;Upper n1 of the plot</translation>
    </message>
    <message>
        <source>計算(&amp;G)</source>
        <translation>Calculate (&amp;G)</translation>
    </message>
    <message>
        <source>中止(&amp;S)</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>計算の進み具合</source>
        <translation>Progress of the computation</translation>
    </message>
    <message>
        <source>正確な検出力</source>
        <translation>Exact power</translation>
    </message>
    <message>
        <source>正規近似（プールした分散）</source>
        <translation>Normal approximation (pooled variance)</translation>
    </message>
    <message>
        <source>正規近似（逆正弦変換）</source>
        <translation>Normal approximation (arcsine)</translation>
    </message>
    <message>
        <source>初めて達する n1</source>
        <translation>First n1 reaching the target</translation>
    </message>
    <message>
        <source>n2</source>
        <translation>n2</translation>
    </message>
    <message>
        <source>その検出力</source>
        <translation>Its power</translation>
    </message>
    <message>
        <source>安定して達する n1</source>
        <translation>Stable n1</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1は%2～%3の整数で指定してください</source>
        <translation>%1 must be a whole number from %2 to %3</translation>
    </message>
    <message>
        <source>%1は%2より大きく%3より小さい値で指定してください</source>
        <translation>%1 must be greater than %2 and less than %3</translation>
    </message>
    <message>
        <source>%1は%2～%3の範囲で指定してください</source>
        <translation>%1 must be between %2 and %3</translation>
    </message>
    <message>
        <source>古い値です：前回の計算の後で入力が変わりました。「計算」で更新されます</source>
        <translation>Out of date: the inputs have changed since the last calculation. Calculate updates it</translation>
    </message>
    <message>
        <source>計算を中止しました</source>
        <translation>Computation stopped</translation>
    </message>
    <message>
        <source>この条件では値が定まりません</source>
        <translation>Not defined for these values</translation>
    </message>
    <message>
        <source>求められませんでした（%1）</source>
        <translation>Could not be computed (%1)</translation>
    </message>
    <message>
        <source>この条件では目標の検出力に達しません</source>
        <translation>The target power is not reached</translation>
    </message>
    <message>
        <source>安定の確認は n1 + n2 = %1 までで打ち切りました</source>
        <translation>The check of stability stopped at n1 + n2 = %1</translation>
    </message>
    <message>
        <source>%1の図は計算に時間がかかるため、n1 = %2までです</source>
        <translation>The plot of %1 stops at n1 = %2: each point takes long to compute</translation>
    </message>
</context>
<context>
    <name>TPowerPlot</name>
    <message>
        <source>検出力の図</source>
        <translation>Power plot</translation>
    </message>
    <message>
        <source>%1の正確な検出力と正規近似による検出力、n = %2～%3</source>
        <translation>Exact power of %1 and its normal approximation, n = %2 to %3</translation>
    </message>
    <message>
        <source>群1の大きさ n1</source>
        <translation>Size of group 1, n1</translation>
    </message>
    <message>
        <source>検出力</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>正確な検出力（%1）</source>
        <translation>Exact power (%1)</translation>
    </message>
    <message>
        <source>正規近似（プールした分散）</source>
        <translation>Normal approximation (pooled variance)</translation>
    </message>
</context>
<context>
    <name>TResultField</name>
    <message>
        <source>（欄に収まらないため小数第%1位に丸めて表示）</source>
        <translation> (rounded to %1 decimal places to fit the field)</translation>
    </message>
    <message>
        <source>（欄に収まらないため指数形式で表示）</source>
        <translation> (in exponent form to fit the field)</translation>
    </message>
    <message>
        <source>（小数第%1位までではゼロになるため指数形式で表示）</source>
        <translation> (in exponent form: it would be 0 to %1 decimal places)</translation>
    </message>
    <message>
        <source>無限大</source>
        <translation>Infinity</translation>
    </message>
    <message>
        <source>負の無限大</source>
        <translation>Minus infinity</translation>
    </message>
</context>
<context>
    <name>TSaNumEdit</name>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>切り取り(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>すべて選択(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
</context>
<context>
    <name>TStrataGrid</name>
    <message>
        <source>層</source>
        <translation>Stratum</translation>
    </message>
    <message>
        <source>群1
事象あり</source>
        <translation>Group 1
events</translation>
    </message>
    <message>
        <source>群1
事象なし</source>
        <translation>Group 1
non-events</translation>
    </message>
    <message>
        <source>群2
事象あり</source>
        <translation>Group 2
events</translation>
    </message>
    <message>
        <source>群2
事象なし</source>
        <translation>Group 2
non-events</translation>
    </message>
    <message>
        <source>層ごとの度数</source>
        <translation>Counts of the strata</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>層は%1までです</source>
        <translation>At most %1 strata</translation>
    </message>
    <message>
        <source>貼り付けられません: %1行目は4つの度数（または見出しと4つの度数）ではありません</source>
        <translation>Cannot paste: line %1 is not four counts (or a label and four counts)</translation>
    </message>
    <message>
        <source>貼り付けられません: %1行%2列目の「%3」は度数（0から2147483647までの整数）ではありません</source>
        <translation>Cannot paste: &quot;%3&quot; in line %1, column %2 is not a count (a whole number from 0 to 2147483647)</translation>
    </message>
    <message>
        <source>貼り付けられません: 「%1」は度数（0から2147483647までの整数）ではありません</source>
        <translation>Cannot paste: &quot;%1&quot; is not a count (a whole number from 0 to 2147483647)</translation>
    </message>
    <message>
        <source>%1層を貼り付けました（層は%2までのため、残りの%3行は貼り付けていません）</source>
        <translation>Pasted %1 strata (at most %2: the remaining %3 lines were left out)</translation>
    </message>
    <message>
        <source>%1層を貼り付けました</source>
        <translation>Pasted %1 strata</translation>
    </message>
</context>
<context>
    <name>TStratifiedArea</name>
    <message>
        <source>カイ２乗</source>
        <translation>Chi-square</translation>
    </message>
    <message>
        <source>カイ２乗の値</source>
        <translation>chi-square</translation>
    </message>
    <message>
        <source>p値</source>
        <translation>p-value</translation>
    </message>
    <message>
        <source>連続性の補正あり</source>
        <translation>Corrected</translation>
    </message>
    <message>
        <source>CMH検定（連続性の補正あり）</source>
        <translation>CMH test (continuity-corrected)</translation>
    </message>
    <message>
        <source>補正なし</source>
        <translation>Uncorrected</translation>
    </message>
    <message>
        <source>CMH検定（補正なし）</source>
        <translation>CMH test (uncorrected)</translation>
    </message>
    <message>
        <source>CMH検定</source>
        <translation>CMH test</translation>
    </message>
    <message>
        <source>推定値</source>
        <translation>Estimate</translation>
    </message>
    <message>
        <source>信頼区間の下限</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>lower limit</translation>
    </message>
    <message>
        <source>信頼区間の上限</source>
        <translation>Upper limit</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>upper limit</translation>
    </message>
    <message>
        <source>Mantel–Haenszel オッズ比</source>
        <translation>Mantel–Haenszel odds ratio</translation>
    </message>
    <message>
        <source>Mantel–Haenszel リスク比</source>
        <translation>Mantel–Haenszel risk ratio</translation>
    </message>
    <message>
        <source>Mantel–Haenszel リスク差</source>
        <translation>Mantel–Haenszel risk difference</translation>
    </message>
    <message>
        <source>条件付き最尤推定のオッズ比</source>
        <translation>Conditional MLE of the odds ratio</translation>
    </message>
    <message>
        <source>正確（条件付き）</source>
        <translation>Exact (conditional)</translation>
    </message>
    <message>
        <source>区間の求め方</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>自由度</source>
        <translation>Degrees of freedom</translation>
    </message>
    <message>
        <source>片側p（下側）</source>
        <translation>p, lower tail</translation>
    </message>
    <message>
        <source>片側のp値（下側）</source>
        <translation>one-sided p-value (lower tail)</translation>
    </message>
    <message>
        <source>片側p（上側）</source>
        <translation>p, upper tail</translation>
    </message>
    <message>
        <source>片側のp値（上側）</source>
        <translation>one-sided p-value (upper tail)</translation>
    </message>
    <message>
        <source>Breslow–Day（Tarone）</source>
        <translation>Breslow–Day (Tarone)</translation>
    </message>
    <message>
        <source>Breslow–Day検定（Taroneの補正あり）</source>
        <translation>Breslow–Day test (Tarone-corrected)</translation>
    </message>
    <message>
        <source>Breslow–Day（補正なし）</source>
        <translation>Breslow–Day (uncorrected)</translation>
    </message>
    <message>
        <source>Breslow–Day検定（補正なし）</source>
        <translation>Breslow–Day test (uncorrected)</translation>
    </message>
    <message>
        <source>正確検定（条件付き）</source>
        <translation>Exact test (conditional)</translation>
    </message>
    <message>
        <source>条件付き正確検定</source>
        <translation>Conditional exact test</translation>
    </message>
    <message>
        <source>層ごとの度数（2×2×K）</source>
        <translation>Counts of the strata (2×2×K)</translation>
    </message>
    <message>
        <source>行を追加</source>
        <translation>Add row</translation>
    </message>
    <message>
        <source>層の行を追加</source>
        <translation>Add a stratum</translation>
    </message>
    <message>
        <source>現在の行の下に層を加えます（Ctrl+Insert）</source>
        <translation>Adds a stratum below the current row (Ctrl+Insert)</translation>
    </message>
    <message>
        <source>行を削除</source>
        <translation>Remove row</translation>
    </message>
    <message>
        <source>層の行を削除</source>
        <translation>Remove the stratum</translation>
    </message>
    <message>
        <source>現在の行の層を除きます（Ctrl+Delete）</source>
        <translation>Removes the stratum of the current row (Ctrl+Delete)</translation>
    </message>
    <message>
        <source>正確な値の計算の進み具合</source>
        <translation>Progress of the exact values</translation>
    </message>
    <message>
        <source>正確な値を計算中…</source>
        <translation>Computing the exact values…</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>正確な値の計算を中止</source>
        <translation>Cancel the exact values</translation>
    </message>
    <message>
        <source>層別解析の結果</source>
        <translation>Stratified analysis</translation>
    </message>
    <message>
        <source>正確な値の計算を中止しました</source>
        <translation>The computation of the exact values was cancelled</translation>
    </message>
    <message>
        <source>計算中です</source>
        <translation>Being computed</translation>
    </message>
    <message>
        <source>計算を中止したため求めていません</source>
        <translation>Not computed: the computation was cancelled</translation>
    </message>
    <message>
        <source>層が大きすぎるため正確な値は求めていません</source>
        <translation>Not computed: the strata are too large for the exact values</translation>
    </message>
    <message>
        <source>層が多すぎるため求められません</source>
        <translation>Undefined: too many strata</translation>
    </message>
    <message>
        <source>度数がすべて0のため求められません</source>
        <translation>Undefined: every count is 0</translation>
    </message>
    <message>
        <source>周辺度数がすべて正の層が2つ未満か、オッズ比が定まらないため求められません</source>
        <translation>Undefined: fewer than two strata with every margin positive, or no pooled odds ratio</translation>
    </message>
    <message>
        <source>この層の組では値が定まりません</source>
        <translation>Undefined for these strata</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>信頼水準（%）</source>
        <translation>Confidence level (%)</translation>
    </message>
</context>
<context>
    <name>TTableHeadings</name>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>%1（%2・%3）</source>
        <translation>%1 (%2, %3)</translation>
    </message>
    <message>
        <source>%1（%2の合計）</source>
        <translation>%1 (total of %2)</translation>
    </message>
    <message>
        <source>n（総数）</source>
        <translation>n (grand total)</translation>
    </message>
</context>
<context>
    <name>TUnconditionalRows</name>
    <message>
        <source>Boschloo（両側）</source>
        <translation>Boschloo (two-sided)</translation>
    </message>
    <message>
        <source>Boschloo（片側）</source>
        <translation>Boschloo (one-sided)</translation>
    </message>
    <message>
        <source>Barnard（両側）</source>
        <translation>Barnard (two-sided)</translation>
    </message>
    <message>
        <source>BoschlooとBarnardの検定を計算中</source>
        <translation>Computing Boschloo&apos;s and Barnard&apos;s tests</translation>
    </message>
    <message>
        <source>中止(&amp;S)</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>BoschlooとBarnardの検定の計算を中止します</source>
        <translation>Stops the computation of Boschloo&apos;s and Barnard&apos;s tests</translation>
    </message>
    <message>
        <source>総度数が%1を超えるため求めていません</source>
        <translation>Not computed: n is above %1</translation>
    </message>
    <message>
        <source>計算を中止しました。「計算」でもう一度求めます</source>
        <translation>Computation stopped. Calculate computes it again</translation>
    </message>
    <message>
        <source>この表では値が定まりません</source>
        <translation>Not defined for this table</translation>
    </message>
    <message>
        <source>求められませんでした（%1）</source>
        <translation>Could not be computed (%1)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>fourfold: this program needs a display, but neither DISPLAY nor WAYLAND_DISPLAY is set.
fourfold: 画面（ディスプレイ）が必要ですが、DISPLAY も WAYLAND_DISPLAY も設定されていません。
</source>
        <translation>fourfold: this program needs a display, but neither DISPLAY nor WAYLAND_DISPLAY is set.
</translation>
    </message>
</context>
</TS>
