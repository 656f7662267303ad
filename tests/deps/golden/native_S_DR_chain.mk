#UPDATE#
s000.obj:	src/d0/cfg.h src/d0/leaf.h inc/common/d1.h inc/l1/h069.h \
		inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h inc/l2/h080.h \
		inc/l3/h076.h inc/l3/h090.h inc/common/d5.h inc/l3/h093.h \
		arch/asm/a19.h inc/common/d6.h inc/common/d7.h inc/l3/h005.h \
		inc/l3/h016.h inc/l2/h070.h inc/l3/h051.h inc/l3/h001.h \
		inc/common/d4.h inc/l1/h034.h inc/l2/h090.h inc/l2/h091.h \
		inc/l3/h057.h inc/l3/h042.h inc/l2/h093.h inc/l2/h096.h \
		inc/l2/h098.h inc/l3/h056.h inc/l3/h085.h inc/common/d0.h \
		inc/l3/h031.h inc/l3/h025.h inc/l1/h021.h inc/l1/h026.h \
		inc/l1/h028.h inc/l2/h001.h inc/l3/h029.h inc/l3/h046.h \
		inc/common/d3.h inc/l2/h032.h inc/l3/h066.h inc/l2/h035.h \
		inc/l3/h052.h inc/l3/nosuch052.h inc/l0/h032.h inc/l1/h093.h \
		inc/l3/h050.h inc/l2/h052.h inc/l3/h030.h inc/l3/h038.h \
		arch/asm/a12.h inc/l1/sys/none1.h inc/l2/h027.h inc/l0/h039.h \
		inc/l1/h088.h inc/l3/h020.h inc/l2/h047.h inc/l3/h041.h \
		inc/cost$$1.h inc/x\#y.h inc/l3/h000.h inc/Mixed.H
s001.obj:	src/d0/cfg.h src/d0/leaf.h inc/common/d1.h inc/l0/h022.h \
		inc/l1/h046.h inc/l2/h084.h inc/l2/h088.h inc/l3/h068.h \
		inc/l3/h055.h inc/l1/h035.h inc/l1/h039.h inc/l2/h069.h \
		inc/l3/h092.h inc/l3/h066.h inc/common/d0.h inc/l1/h040.h \
		inc/l1/h044.h inc/l2/h086.h inc/l3/h096.h inc/l3/h070.h \
		inc/l3/h048.h inc/l2/h010.h inc/l3/h075.h inc/l1/h057.h \
		inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h inc/l3/h093.h \
		arch/asm/a19.h inc/common/d6.h inc/common/d7.h inc/l2/h055.h \
		inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h inc/l1/h062.h \
		inc/l3/h078.h inc/common/d5.h inc/l2/h001.h inc/l3/h029.h \
		inc/l3/h046.h inc/common/d3.h inc/l3/nosuch075.h \
		inc/l3/h088.h arch/asm/a11.h inc/l2/h053.h inc/l3/h043.h \
		inc/l1/nosuch035.h inc/l3/sys/none3.h inc/l3/h052.h \
		inc/l3/nosuch052.h inc/l2/h064.h inc/l3/h065.h inc/l1/h055.h \
		inc/l2/h040.h inc/l3/h000.h inc/l3/h060.h inc/l0/h056.h \
		inc/l0/h059.h inc/l0/h062.h inc/l1/h048.h inc/l3/h076.h \
		inc/l2/h067.h inc/l3/h009.h inc/l1/h093.h inc/l3/h050.h \
		inc/l2/h052.h inc/l3/h030.h inc/l3/h038.h arch/asm/a12.h \
		inc/l1/sys/none1.h inc/l1/h045.h inc/l2/h028.h inc/l2/h030.h \
		inc/l2/h032.h inc/l2/h035.h inc/l3/h090.h inc/l3/h028.h \
		arch/asm/a01.h inc/l3/h095.h inc/common/d2.h inc/l1/h026.h \
		inc/l2/h093.h inc/l2/h096.h inc/l2/h098.h inc/l3/h056.h \
		inc/l3/h016.h inc/common/d4.h inc/l3/h085.h inc/l3/h031.h \
		inc/l1/h028.h inc/l2/h091.h inc/l3/h057.h inc/l3/h042.h \
		inc/l1/h094.h inc/l1/h097.h inc/l2/h026.h inc/l2/h029.h \
		inc/l3/h059.h inc/l2/h031.h inc/l2/h033.h inc/l3/h019.h \
		inc/l3/h027.h inc/l3/h014.h inc/l2/h079.h inc/l1/h017.h \
		inc/l1/h020.h inc/l2/h090.h inc/l1/h021.h arch/asm/a07.h \
		arch/asm/a06.h inc/link.h inc/h001.h inc/h004.h \
		src/d0/dangling.h src/d0/pipe.h
s002.obj:	src/d0/cfg.h src/d0/leaf.h inc/common/d1.h inc/l0/h029.h \
		inc/l1/h036.h inc/l2/h056.h inc/l2/h060.h inc/l3/h024.h \
		inc/l2/h062.h inc/l2/h067.h inc/l3/h009.h inc/common/d7.h \
		inc/l3/h046.h inc/l2/h063.h inc/l2/h064.h inc/l2/h069.h \
		inc/l3/h092.h inc/l3/h066.h inc/common/d0.h inc/l3/h065.h \
		inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h inc/l2/h080.h \
		inc/l3/h076.h inc/l3/h090.h inc/common/d5.h inc/l3/h093.h \
		arch/asm/a19.h inc/common/d6.h inc/l3/h005.h inc/l3/h016.h \
		inc/l3/h087.h inc/l2/h006.h inc/l3/h021.h inc/l1/h031.h \
		inc/l1/h033.h inc/l2/h089.h inc/l3/h055.h inc/l1/h035.h \
		inc/l1/h039.h inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h \
		inc/l3/h096.h inc/l3/h070.h inc/l3/h048.h inc/l2/h010.h \
		inc/l3/h075.h inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h \
		inc/l3/h045.h inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h \
		inc/l3/h044.h inc/l1/h062.h inc/l3/h078.h inc/l2/h001.h \
		inc/l3/h029.h inc/common/d3.h inc/l3/nosuch075.h \
		inc/l3/h088.h arch/asm/a11.h inc/l2/h053.h inc/l3/h043.h \
		inc/l1/nosuch035.h inc/l3/sys/none3.h inc/l3/h080.h \
		inc/l1/h032.h inc/l2/h027.h inc/l3/h052.h inc/l3/nosuch052.h \
		inc/l2/h032.h inc/l2/h035.h inc/l3/h086.h inc/l1/nosuch031.h \
		inc/l1/h034.h inc/l2/h090.h inc/l2/h091.h inc/l3/h057.h \
		inc/l3/h042.h inc/l2/h093.h inc/l2/h096.h inc/l2/h098.h \
		inc/l3/h056.h inc/common/d4.h inc/l3/h085.h inc/l3/h031.h \
		inc/l3/h025.h inc/l0/h012.h inc/l1/h073.h inc/l1/h078.h \
		inc/l2/h074.h inc/l2/h076.h inc/l2/h079.h inc/l2/h078.h \
		inc/l3/h033.h inc/l3/h000.h inc/l2/h092.h inc/l3/h072.h \
		inc/l2/h018.h inc/l3/h020.h inc/l3/h098.h inc/l1/h088.h \
		inc/l2/h047.h inc/l3/h041.h arch/asm/a12.h inc/l2/h052.h \
		inc/l3/h030.h inc/l3/h038.h inc/l1/h068.h inc/l2/h008.h \
		inc/l3/h032.h src/d0/adir.h src/d0/sys/types.h
s003.obj:	src/d0/cfg.h src/d0/leaf.h inc/common/d1.h inc/l1/h056.h \
		inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h \
		inc/l3/h093.h arch/asm/a19.h inc/common/d6.h inc/common/d7.h \
		inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h \
		inc/l1/h062.h inc/l3/h078.h inc/common/d5.h inc/l2/h001.h \
		inc/l3/h029.h inc/l3/h046.h inc/common/d3.h inc/l1/h059.h \
		inc/l2/h028.h inc/l2/h030.h inc/l2/h032.h inc/l3/h066.h \
		inc/common/d0.h inc/l2/h035.h inc/l3/h090.h inc/l3/h052.h \
		inc/l3/nosuch052.h inc/l3/h028.h arch/asm/a01.h inc/l3/h095.h \
		inc/l2/h015.h inc/l3/h008.h inc/l3/h041.h arch/asm/a12.h \
		inc/l0/h021.h inc/l0/h026.h inc/l0/h030.h inc/l2/h045.h \
		inc/l3/h033.h inc/l1/h035.h inc/l1/h039.h inc/l2/h069.h \
		inc/l3/h092.h inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h \
		inc/l3/h096.h inc/l3/h070.h inc/l3/h048.h inc/l2/h010.h \
		inc/l3/h075.h inc/l3/nosuch075.h inc/l3/h088.h arch/asm/a11.h \
		inc/l2/h053.h inc/l3/h043.h inc/l1/nosuch035.h inc/l3/h012.h \
		inc/l1/h032.h inc/l2/h027.h inc/l3/h086.h inc/l1/h016.h \
		inc/l1/h021.h inc/l1/h026.h inc/l2/h093.h inc/l2/h096.h \
		inc/l2/h098.h inc/l3/h056.h inc/l3/h016.h inc/common/d4.h \
		inc/l3/h085.h inc/l3/h031.h inc/l1/h028.h inc/l2/h091.h \
		inc/l3/h057.h inc/l3/h042.h inc/l0/h051.h inc/l1/h033.h \
		inc/l2/h089.h inc/l3/h055.h inc/l3/sys/none3.h inc/l3/h080.h \
		inc/l1/h055.h inc/l2/h040.h inc/l3/h000.h inc/l3/h060.h \
		inc/l1/h077.h inc/l3/h005.h arch/asm/a05.h src/d0/s003.c
s004.obj:	inc/l0/h001.h inc/l0/h003.h inc/l2/h010.h inc/l3/h075.h \
		inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h \
		inc/l3/h093.h arch/asm/a19.h inc/common/d6.h inc/common/d7.h \
		inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h \
		inc/l1/h062.h inc/l3/h078.h inc/common/d5.h inc/l2/h001.h \
		inc/l3/h029.h src/d0/cfg.h src/d0/leaf.h inc/common/d1.h \
		inc/l3/h046.h inc/common/d3.h inc/l3/nosuch075.h \
		inc/l3/h088.h arch/asm/a11.h inc/common/d0.h inc/l1/h023.h \
		inc/l2/h072.h inc/l2/h076.h inc/l2/h079.h inc/l3/h090.h \
		inc/l3/h096.h inc/l2/h078.h inc/l3/h024.h inc/l3/h033.h \
		inc/l1/h035.h inc/l1/h039.h inc/l2/h069.h inc/l3/h092.h \
		inc/l3/h066.h inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h \
		inc/l3/h070.h inc/l3/h048.h inc/l2/h053.h inc/l3/h043.h \
		inc/l1/nosuch035.h inc/l3/h052.h inc/l3/nosuch052.h \
		inc/l2/h057.h inc/l2/h058.h inc/l3/h086.h inc/l2/h063.h \
		inc/l2/h064.h inc/l3/h065.h inc/l2/h068.h inc/l2/h071.h \
		inc/l2/h075.h inc/l2/h080.h inc/l3/h076.h inc/l3/h005.h \
		inc/l3/h016.h inc/l3/h015.h inc/l1/h068.h inc/l2/h091.h \
		inc/l3/h057.h inc/l3/h042.h inc/l2/h008.h inc/l3/h000.h \
		inc/l3/h032.h inc/common/d4.h
s005.obj:	src/d0/cfg.h src/d0/leaf.h inc/common/d1.h inc/l0/h098.h \
		inc/l1/h049.h inc/l3/h010.h inc/l1/h015.h inc/l3/h044.h \
		inc/l3/h032.h inc/l2/h095.h inc/l3/h038.h inc/l2/h097.h \
		inc/l2/h099.h inc/l3/h045.h inc/l3/h080.h inc/common/d0.h \
		inc/l3/h013.h inc/common/d5.h arch/asm/a05.h inc/common/d7.h \
		inc/l1/h017.h inc/l1/h020.h inc/l2/h090.h inc/l2/h091.h \
		inc/l3/h057.h inc/l3/h042.h inc/l2/h093.h inc/l2/h096.h \
		inc/l2/h098.h inc/l3/h056.h inc/l3/h016.h inc/common/d4.h \
		inc/l3/h085.h inc/l3/h031.h inc/l1/h021.h inc/l1/h026.h \
		inc/l1/h028.h inc/l2/h001.h inc/l3/h029.h inc/l3/h046.h \
		inc/common/d3.h inc/l2/h032.h inc/l3/h066.h inc/l2/h035.h \
		inc/l3/h090.h inc/l3/h052.h inc/l3/nosuch052.h arch/asm/a07.h \
		inc/l2/h088.h inc/l3/h068.h inc/l3/h055.h inc/l1/h035.h \
		inc/l1/h039.h inc/l2/h069.h inc/l3/h092.h inc/l1/h040.h \
		inc/l1/h044.h inc/l2/h086.h inc/l3/h096.h inc/l3/h070.h \
		inc/l3/h048.h inc/l2/h010.h inc/l3/h075.h inc/l1/h057.h \
		inc/l1/h060.h inc/l2/h009.h inc/l3/h093.h arch/asm/a19.h \
		inc/common/d6.h inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h \
		inc/l1/h062.h inc/l3/h078.h inc/l3/nosuch075.h inc/l3/h088.h \
		arch/asm/a11.h inc/l2/h053.h inc/l3/h043.h inc/l1/nosuch035.h \
		inc/l3/sys/none3.h arch/asm/a06.h arch/asm/a10.h \
		arch/asm/asm/missing.h inc/l1/h006.h inc/l2/h021.h \
		inc/l3/h065.h inc/l2/h024.h inc/l3/h002.h inc/l2/h041.h \
		inc/l2/h046.h inc/l3/h026.h inc/l3/h033.h inc/l3/h077.h \
		arch/asm/a18.h inc/l1/h092.h inc/l2/h002.h inc/l3/h012.h \
		inc/l2/h004.h inc/l2/h005.h inc/l3/h095.h inc/l3/h022.h \
		inc/l3/h083.h arch/asm/a15.h inc/common/d2.h inc/l2/h012.h \
		inc/l2/h017.h inc/l2/h020.h inc/l3/h020.h inc/l3/h054.h \
		inc/l0/h004.h inc/l1/h093.h inc/l3/h050.h inc/l2/h052.h \
		inc/l3/h030.h arch/asm/a12.h inc/l1/sys/none1.h inc/l1/h081.h \
		inc/l2/h085.h inc/l3/h005.h inc/l3/h089.h inc/l2/h051.h \
		inc/l3/h071.h inc/l3/h006.h inc/l0/h073.h inc/l1/h056.h \
		inc/l1/h059.h inc/l2/h028.h inc/l2/h030.h inc/l3/h028.h \
		arch/asm/a01.h inc/l2/h015.h inc/l3/h008.h inc/l3/h041.h \
		inc/l1/h000.h inc/l1/h002.h inc/l1/h007.h inc/l1/h010.h \
		inc/l2/h076.h inc/l2/h079.h inc/l2/h078.h inc/l3/h024.h \
		inc/l2/h075.h inc/l2/h080.h inc/l3/h076.h inc/l1/h009.h \
		inc/l2/h049.h inc/l1/h012.h inc/l1/nosuch007.h inc/l3/h037.h \
		inc/l3/nosuch037.h inc/l1/h050.h inc/l2/h043.h inc/l3/h009.h \
		inc/l1/h052.h inc/l1/h054.h inc/l1/nosuch054.h inc/l1/h053.h \
		inc/l2/h066.h inc/l2/h064.h
s006.obj:	src/d0/cfg.h src/d0/leaf.h inc/common/d1.h inc/l0/h098.h \
		inc/l1/h049.h inc/l3/h010.h inc/l1/h015.h inc/l3/h044.h \
		inc/l3/h032.h inc/l2/h095.h inc/l3/h038.h inc/l2/h097.h \
		inc/l2/h099.h inc/l3/h045.h inc/l3/h080.h inc/common/d0.h \
		inc/l3/h013.h inc/common/d5.h arch/asm/a05.h inc/common/d7.h \
		inc/l1/h017.h inc/l1/h020.h inc/l2/h090.h inc/l2/h091.h \
		inc/l3/h057.h inc/l3/h042.h inc/l2/h093.h inc/l2/h096.h \
		inc/l2/h098.h inc/l3/h056.h inc/l3/h016.h inc/common/d4.h \
		inc/l3/h085.h inc/l3/h031.h inc/l1/h021.h inc/l1/h026.h \
		inc/l1/h028.h inc/l2/h001.h inc/l3/h029.h inc/l3/h046.h \
		inc/common/d3.h inc/l2/h032.h inc/l3/h066.h inc/l2/h035.h \
		inc/l3/h090.h inc/l3/h052.h inc/l3/nosuch052.h arch/asm/a07.h \
		inc/l2/h088.h inc/l3/h068.h inc/l3/h055.h inc/l1/h035.h \
		inc/l1/h039.h inc/l2/h069.h inc/l3/h092.h inc/l1/h040.h \
		inc/l1/h044.h inc/l2/h086.h inc/l3/h096.h inc/l3/h070.h \
		inc/l3/h048.h inc/l2/h010.h inc/l3/h075.h inc/l1/h057.h \
		inc/l1/h060.h inc/l2/h009.h inc/l3/h093.h arch/asm/a19.h \
		inc/common/d6.h inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h \
		inc/l1/h062.h inc/l3/h078.h inc/l3/nosuch075.h inc/l3/h088.h \
		arch/asm/a11.h inc/l2/h053.h inc/l3/h043.h inc/l1/nosuch035.h \
		inc/l3/sys/none3.h arch/asm/a06.h arch/asm/a10.h \
		arch/asm/asm/missing.h inc/l0/h056.h inc/l0/h059.h \
		inc/l0/h062.h inc/l1/h048.h inc/l3/h076.h inc/l2/h067.h \
		inc/l3/h009.h inc/l1/h093.h inc/l3/h050.h inc/l2/h052.h \
		inc/l3/h030.h arch/asm/a12.h inc/l1/sys/none1.h inc/l1/h045.h \
		inc/l2/h028.h inc/l2/h030.h inc/l3/h028.h arch/asm/a01.h \
		inc/l3/h095.h inc/common/d2.h inc/l1/h023.h inc/l2/h072.h \
		inc/l2/h076.h inc/l2/h079.h inc/l2/h078.h inc/l3/h024.h \
		inc/l3/h033.h inc/l2/h057.h inc/l2/h058.h inc/l3/h086.h \
		inc/l2/h063.h inc/l2/h064.h inc/l3/h065.h inc/l2/h068.h \
		inc/l2/h071.h inc/l2/h075.h inc/l2/h080.h inc/l3/h005.h \
		inc/l3/h015.h inc/l1/h014.h inc/l2/h073.h inc/l2/h074.h \
		inc/l3/h000.h inc/l3/h011.h inc/l2/h036.h inc/l3/h040.h \
		inc/l1/h094.h inc/l1/h097.h inc/l2/h026.h inc/l2/h029.h \
		inc/l3/h059.h inc/l2/h031.h inc/l2/h033.h inc/l3/h019.h \
		inc/l3/h027.h inc/l3/h014.h inc/cost$$1.h inc/x\#y.h \
		inc/Mixed.H
s007.obj:	src/d0/cfg.h src/d0/leaf.h inc/common/d1.h inc/l0/h064.h \
		inc/l0/h068.h inc/l1/h084.h inc/l2/h027.h inc/l3/h052.h \
		inc/l3/nosuch052.h inc/l2/h032.h inc/l3/h066.h \
		inc/common/d0.h inc/l2/h035.h inc/l3/h090.h inc/common/d5.h \
		inc/l2/h085.h inc/l3/h005.h inc/l3/h089.h inc/common/d2.h \
		inc/common/d3.h inc/l1/h032.h inc/l3/h086.h inc/l1/h033.h \
		inc/l3/h092.h inc/l2/h089.h inc/l3/h055.h inc/l1/h035.h \
		inc/l1/h039.h inc/l2/h069.h inc/l1/h040.h inc/l1/h044.h \
		inc/l2/h086.h inc/l3/h096.h inc/l3/h070.h inc/l3/h048.h \
		inc/l2/h010.h inc/l3/h075.h inc/l1/h057.h inc/l1/h060.h \
		inc/l2/h009.h inc/l3/h045.h inc/l3/h093.h arch/asm/a19.h \
		inc/common/d6.h inc/common/d7.h inc/l2/h055.h inc/l3/h061.h \
		arch/asm/a16.h inc/l3/h044.h inc/l1/h062.h inc/l3/h078.h \
		inc/l2/h001.h inc/l3/h029.h inc/l3/h046.h inc/l3/nosuch075.h \
		inc/l3/h088.h arch/asm/a11.h inc/l2/h053.h inc/l3/h043.h \
		inc/l1/nosuch035.h inc/l3/sys/none3.h inc/l3/h080.h \
		inc/l1/h078.h inc/l2/h074.h inc/l2/h076.h inc/l2/h079.h \
		inc/l2/h078.h inc/l3/h024.h inc/l3/h033.h inc/l3/h000.h \
		inc/l2/h092.h inc/l3/h072.h inc/l1/h051.h inc/l2/h006.h \
		inc/l3/h021.h inc/l3/h076.h inc/l2/h004.h inc/l2/h005.h \
		inc/l3/h095.h inc/l3/h022.h inc/l3/h083.h inc/l1/h088.h \
		inc/l3/h020.h inc/l2/h047.h inc/l3/h041.h arch/asm/a12.h \
		inc/l2/h052.h inc/l3/h030.h inc/l3/h038.h inc/l0/h052.h \
		inc/l0/h054.h inc/l1/h099.h inc/l2/h082.h inc/l3/h012.h \
		inc/l3/h050.h inc/l1/h083.h inc/l3/h060.h inc/l2/h057.h \
		inc/l2/h058.h inc/l2/h063.h inc/l2/h064.h inc/l3/h065.h \
		inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h inc/l2/h080.h \
		inc/l3/h016.h inc/l3/h015.h inc/l1/h031.h inc/l1/nosuch031.h \
		inc/link.h inc/h001.h inc/h004.h src/d0/dangling.h \
		src/d0/pipe.h
s008.obj:	src/d0/cfg.h src/d0/leaf.h inc/common/d1.h inc/l1/h011.h \
		inc/l2/h039.h inc/l3/h006.h inc/common/d3.h inc/l3/h048.h \
		inc/common/d0.h inc/l1/h013.h inc/l1/h016.h inc/l1/h021.h \
		inc/l1/h026.h inc/l2/h093.h inc/l2/h096.h inc/l2/h098.h \
		inc/l3/h056.h inc/l3/h016.h inc/common/d4.h inc/common/d5.h \
		inc/l3/h085.h inc/l3/h031.h inc/l1/h028.h inc/l2/h091.h \
		inc/l3/h057.h inc/l3/h042.h inc/l2/h001.h inc/l3/h029.h \
		inc/l3/h046.h inc/l2/h032.h inc/l3/h066.h inc/l2/h035.h \
		inc/l3/h090.h inc/l3/h052.h inc/l3/nosuch052.h inc/l3/h009.h \
		inc/common/d7.h inc/l1/h087.h inc/l3/h075.h inc/l1/h057.h \
		inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h inc/l3/h093.h \
		arch/asm/a19.h inc/common/d6.h inc/l2/h055.h inc/l3/h061.h \
		arch/asm/a16.h inc/l3/h044.h inc/l1/h062.h inc/l3/h078.h \
		inc/l3/nosuch075.h inc/l2/h030.h inc/l3/h028.h arch/asm/a01.h \
		inc/l0/h087.h inc/l1/h036.h inc/l2/h056.h inc/l2/h060.h \
		inc/l3/h024.h inc/l2/h062.h inc/l2/h067.h inc/l2/h063.h \
		inc/l2/h064.h inc/l2/h069.h inc/l3/h092.h inc/l3/h065.h \
		inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h inc/l2/h080.h \
		inc/l3/h076.h inc/l3/h005.h inc/l3/h087.h inc/l2/h006.h \
		inc/l3/h021.h inc/l0/h089.h inc/l1/h059.h inc/l2/h028.h \
		inc/l3/h095.h inc/l2/h015.h inc/l3/h008.h inc/l3/h041.h \
		arch/asm/a12.h inc/l1/h091.h inc/l1/h094.h inc/l1/h097.h \
		inc/l2/h026.h inc/l2/h029.h inc/l3/h059.h inc/l2/h031.h \
		inc/l2/h033.h inc/l3/h019.h inc/l3/h027.h inc/l3/h014.h \
		inc/l2/h079.h inc/l3/h096.h inc/l2/h034.h inc/l3/h040.h \
		arch/asm/a06.h inc/l0/h024.h inc/l1/h075.h inc/l2/h058.h \
		inc/l3/h086.h inc/l1/h079.h inc/l1/h080.h inc/l1/h085.h \
		inc/l3/h049.h inc/l3/sys/none3.h inc/l2/h007.h inc/l3/h025.h \
		inc/l2/h048.h inc/l2/h049.h inc/l3/h055.h inc/l1/h035.h \
		inc/l1/h039.h inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h \
		inc/l3/h070.h inc/l2/h010.h inc/l3/h088.h arch/asm/a11.h \
		inc/l2/h053.h inc/l3/h043.h inc/l1/nosuch035.h inc/l2/h051.h \
		inc/l3/h071.h inc/l3/h026.h inc/l2/h057.h inc/l3/h015.h \
		inc/common/d2.h src/d0/adir.h src/d0/sys/types.h
s009.obj:	src/d1/cfg.h src/d1/leaf.h inc/l0/h095.h inc/l2/h010.h \
		inc/l3/h075.h inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h \
		inc/l3/h045.h inc/l3/h093.h arch/asm/a19.h inc/common/d6.h \
		inc/common/d7.h inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h \
		inc/l3/h044.h inc/l1/h062.h inc/l3/h078.h inc/common/d5.h \
		inc/l2/h001.h inc/l3/h029.h inc/l3/h046.h inc/common/d3.h \
		inc/l3/nosuch075.h inc/l3/h088.h arch/asm/a11.h \
		inc/common/d0.h inc/common/d1.h inc/l2/h037.h inc/l3/h028.h \
		inc/common/d2.h inc/l2/sys/none2.h arch/asm/a18.h \
		inc/l0/h006.h inc/l0/h010.h inc/l0/h011.h inc/l1/h006.h \
		inc/l2/h021.h inc/l3/h065.h inc/l2/h024.h inc/l3/h070.h \
		inc/l3/h002.h inc/l2/h041.h inc/l2/h046.h inc/l3/h026.h \
		inc/l3/h033.h inc/l1/h035.h inc/l1/h039.h inc/l2/h069.h \
		inc/l3/h092.h inc/l3/h066.h inc/l1/h040.h inc/l1/h044.h \
		inc/l2/h086.h inc/l3/h096.h inc/l3/h048.h inc/l2/h053.h \
		inc/l3/h043.h inc/l1/nosuch035.h arch/asm/a10.h \
		arch/asm/asm/missing.h inc/l3/h077.h inc/l0/h016.h \
		inc/l2/h081.h inc/l3/h080.h inc/l2/h091.h inc/l3/h057.h \
		inc/l3/h042.h inc/l2/h002.h inc/l3/h012.h inc/l2/h004.h \
		inc/l2/h005.h inc/l3/h095.h inc/l3/h022.h inc/l3/h083.h \
		arch/asm/a15.h inc/common/d4.h inc/l0/h065.h inc/l2/h085.h \
		inc/l3/h005.h inc/l3/h089.h inc/l1/h012.h inc/l2/h020.h \
		inc/l3/h020.h inc/l1/h017.h inc/l1/h020.h inc/l2/h090.h \
		inc/l2/h093.h inc/l2/h096.h inc/l2/h098.h inc/l3/h056.h \
		inc/l3/h016.h inc/l3/h085.h inc/l3/h031.h inc/l1/h021.h \
		inc/l1/h026.h inc/l1/h028.h inc/l2/h032.h inc/l2/h035.h \
		inc/l3/h090.h inc/l3/h052.h inc/l3/nosuch052.h arch/asm/a07.h \
		inc/l2/h088.h inc/l3/h068.h inc/l3/h055.h inc/l3/sys/none3.h \
		arch/asm/a06.h inc/l1/sys/none1.h inc/l1/h095.h \
		arch/asm/a12.h src/d1/s009.c
s010.obj:	src/d1/cfg.h src/d1/leaf.h inc/l0/h061.h inc/l0/h063.h \
		inc/l0/h065.h inc/l2/h085.h inc/l3/h005.h inc/l3/h089.h \
		inc/common/d2.h inc/common/d3.h inc/l1/h039.h inc/l2/h069.h \
		inc/l3/h092.h inc/l3/h066.h inc/common/d0.h inc/common/d1.h \
		inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h inc/l3/h096.h \
		inc/l3/h070.h inc/l3/h048.h inc/l2/h010.h inc/l3/h075.h \
		inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h \
		inc/l3/h093.h arch/asm/a19.h inc/common/d6.h inc/common/d7.h \
		inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h \
		inc/l1/h062.h inc/l3/h078.h inc/common/d5.h inc/l2/h001.h \
		inc/l3/h029.h inc/l3/h046.h inc/l3/nosuch075.h inc/l3/h088.h \
		arch/asm/a11.h inc/common/d4.h inc/l2/h052.h inc/l3/h030.h \
		inc/l3/h038.h arch/asm/a12.h inc/l0/h043.h inc/l0/h048.h \
		inc/l2/h008.h inc/l3/h000.h inc/l3/h032.h inc/l2/h030.h \
		inc/l2/h032.h inc/l2/h035.h inc/l3/h090.h inc/l3/h052.h \
		inc/l3/nosuch052.h inc/l3/h028.h arch/asm/a01.h inc/l1/h035.h \
		inc/l2/h053.h inc/l3/h043.h inc/l1/nosuch035.h inc/l0/h037.h \
		inc/l0/h038.h inc/l0/h042.h inc/l1/h041.h inc/l2/h060.h \
		inc/l3/h024.h inc/l2/h062.h inc/l2/h067.h inc/l3/h009.h \
		inc/l2/h063.h inc/l2/h064.h inc/l3/h065.h inc/l2/h068.h \
		inc/l2/h071.h inc/l2/h075.h inc/l2/h080.h inc/l3/h076.h \
		inc/l3/h016.h inc/l3/h086.h inc/l1/h033.h inc/l2/h089.h \
		inc/l3/h055.h inc/l3/sys/none3.h inc/l3/h080.h inc/l1/h010.h \
		inc/l2/h076.h inc/l2/h079.h inc/l2/h078.h inc/l3/h033.h \
		inc/l0/h041.h inc/l2/h097.h inc/l2/h099.h inc/l3/h013.h \
		arch/asm/a05.h inc/l0/h045.h inc/l1/h025.h inc/l2/h065.h \
		inc/l3/h091.h inc/l3/h062.h inc/l0/h050.h inc/l2/h027.h \
		arch/asm/a13.h
s011.obj:	src/d1/cfg.h src/d1/leaf.h inc/l1/h032.h inc/l2/h027.h \
		inc/l3/h052.h inc/l3/nosuch052.h inc/l2/h032.h inc/l3/h066.h \
		inc/common/d0.h inc/common/d1.h inc/l2/h035.h inc/l3/h090.h \
		inc/common/d5.h inc/l3/h086.h inc/common/d3.h inc/l1/h005.h \
		inc/l1/h009.h inc/l2/h049.h inc/l3/h055.h inc/l1/h035.h \
		inc/l1/h039.h inc/l2/h069.h inc/l3/h092.h inc/l1/h040.h \
		inc/l1/h044.h inc/l2/h086.h inc/l3/h096.h inc/l3/h070.h \
		inc/l3/h048.h inc/l2/h010.h inc/l3/h075.h inc/l1/h057.h \
		inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h inc/l3/h093.h \
		arch/asm/a19.h inc/common/d6.h inc/common/d7.h inc/l2/h055.h \
		inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h inc/l1/h062.h \
		inc/l3/h078.h inc/l2/h001.h inc/l3/h029.h inc/l3/h046.h \
		inc/l3/nosuch075.h inc/l3/h088.h arch/asm/a11.h inc/l2/h053.h \
		inc/l3/h043.h inc/l1/nosuch035.h inc/l3/sys/none3.h \
		inc/l2/h051.h inc/l3/h071.h inc/common/d4.h inc/l3/h006.h \
		inc/l1/h012.h inc/l2/h020.h inc/l3/h020.h inc/l2/h021.h \
		inc/l3/h065.h inc/l2/h024.h inc/l3/h002.h inc/l1/h017.h \
		inc/l1/h020.h inc/l2/h090.h inc/l2/h091.h inc/l3/h057.h \
		inc/l3/h042.h inc/l2/h093.h inc/l2/h096.h inc/l2/h098.h \
		inc/l3/h056.h inc/l3/h016.h inc/l3/h085.h inc/l3/h031.h \
		inc/l1/h021.h inc/l1/h026.h inc/l1/h028.h arch/asm/a07.h \
		inc/l2/h088.h inc/l3/h068.h arch/asm/a06.h arch/asm/a15.h \
		inc/common/d2.h inc/l1/sys/none1.h inc/l2/h007.h \
		inc/l3/h087.h inc/l3/h025.h arch/asm/a12.h inc/l1/nosuch005.h \
		inc/l1/h033.h inc/l2/h089.h inc/l3/h080.h inc/l0/h074.h \
		inc/l0/h075.h inc/l1/h001.h inc/l1/h006.h inc/l2/h041.h \
		inc/l2/h046.h inc/l3/h026.h inc/l3/h033.h arch/asm/a10.h \
		arch/asm/asm/missing.h inc/l3/h077.h arch/asm/a18.h \
		inc/l0/h078.h inc/l0/h079.h inc/l0/h080.h inc/l1/h082.h \
		inc/l1/h084.h inc/l2/h085.h inc/l3/h005.h inc/l3/h089.h \
		inc/l2/h054.h inc/l3/h037.h inc/l3/nosuch037.h inc/l0/h081.h \
		inc/l0/h086.h inc/l0/h088.h inc/l0/h091.h inc/l0/h096.h \
		inc/l1/h069.h inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h \
		inc/l2/h080.h inc/l3/h076.h inc/l2/h070.h inc/l3/h051.h \
		inc/l3/h001.h inc/l2/h018.h inc/l3/h098.h arch/asm/a13.h \
		inc/l1/h013.h inc/l1/h016.h inc/l3/h009.h inc/l1/h002.h \
		inc/l1/h007.h inc/l1/h010.h inc/l2/h076.h inc/l2/h079.h \
		inc/l2/h078.h inc/l3/h024.h inc/l1/nosuch007.h \
		inc/l0/sys/none0.h arch/asm/a04.h
s012.obj:	src/d1/cfg.h src/d1/leaf.h inc/l0/h011.h inc/l1/h006.h \
		inc/l2/h021.h inc/l3/h065.h inc/l2/h024.h inc/l3/h070.h \
		inc/l3/h002.h inc/common/d0.h inc/common/d1.h inc/common/d7.h \
		inc/l2/h041.h inc/l2/h046.h inc/l3/h026.h inc/l3/h033.h \
		inc/l1/h035.h inc/l1/h039.h inc/l2/h069.h inc/l3/h092.h \
		inc/l3/h066.h inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h \
		inc/l3/h096.h inc/l3/h048.h inc/l2/h010.h inc/l3/h075.h \
		inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h \
		inc/l3/h093.h arch/asm/a19.h inc/common/d6.h inc/l2/h055.h \
		inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h inc/l1/h062.h \
		inc/l3/h078.h inc/common/d5.h inc/l2/h001.h inc/l3/h029.h \
		inc/l3/h046.h inc/common/d3.h inc/l3/nosuch075.h \
		inc/l3/h088.h arch/asm/a11.h inc/l2/h053.h inc/l3/h043.h \
		inc/l1/nosuch035.h arch/asm/a10.h arch/asm/asm/missing.h \
		inc/l3/h077.h arch/asm/a18.h inc/l0/h016.h inc/l2/h081.h \
		inc/l3/h080.h inc/l2/h091.h inc/l3/h057.h inc/l3/h042.h \
		inc/l0/h060.h inc/l1/h077.h inc/l3/h005.h inc/l2/h093.h \
		inc/l2/h096.h inc/l2/h098.h inc/l3/h056.h inc/l3/h016.h \
		inc/common/d4.h inc/l3/h085.h inc/l3/h031.h arch/asm/a05.h \
		inc/l2/h048.h inc/l2/h049.h inc/l3/h055.h inc/l3/sys/none3.h \
		inc/l2/h051.h inc/l3/h071.h inc/l3/h006.h inc/l1/h021.h \
		inc/l1/h026.h inc/l1/h028.h inc/l2/h032.h inc/l2/h035.h \
		inc/l3/h090.h inc/l3/h052.h inc/l3/nosuch052.h inc/l0/h017.h \
		inc/l1/h003.h inc/l1/h008.h inc/l2/h076.h inc/l2/h079.h \
		inc/l2/h078.h inc/l3/h024.h arch/asm/a06.h inc/l2/h059.h \
		inc/l3/h022.h inc/l1/h071.h inc/l3/h038.h inc/l2/h089.h \
		inc/l1/nosuch071.h inc/cost$$1.h inc/x\#y.h inc/l3/h000.h \
		inc/Mixed.H
s013.obj:	src/d1/cfg.h src/d1/leaf.h inc/l0/h063.h inc/l0/h065.h \
		inc/l2/h085.h inc/l3/h005.h inc/l3/h089.h inc/common/d2.h \
		inc/common/d3.h inc/l1/h039.h inc/l2/h069.h inc/l3/h092.h \
		inc/l3/h066.h inc/common/d0.h inc/common/d1.h inc/l1/h040.h \
		inc/l1/h044.h inc/l2/h086.h inc/l3/h096.h inc/l3/h070.h \
		inc/l3/h048.h inc/l2/h010.h inc/l3/h075.h inc/l1/h057.h \
		inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h inc/l3/h093.h \
		arch/asm/a19.h inc/common/d6.h inc/common/d7.h inc/l2/h055.h \
		inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h inc/l1/h062.h \
		inc/l3/h078.h inc/common/d5.h inc/l2/h001.h inc/l3/h029.h \
		inc/l3/h046.h inc/l3/nosuch075.h inc/l3/h088.h arch/asm/a11.h \
		inc/common/d4.h inc/l0/h013.h inc/l2/h014.h inc/l3/h031.h \
		inc/l3/h072.h arch/asm/a03.h arch/asm/asm/missing.h \
		inc/l1/h003.h inc/l1/h008.h inc/l2/h076.h inc/l2/h079.h \
		inc/l3/h090.h inc/l2/h078.h inc/l3/h024.h inc/l3/h033.h \
		inc/l1/h035.h inc/l2/h053.h inc/l3/h043.h inc/l1/nosuch035.h \
		arch/asm/a06.h inc/l0/h003.h inc/l1/h023.h inc/l2/h072.h \
		inc/l3/h052.h inc/l3/nosuch052.h inc/l2/h057.h inc/l2/h058.h \
		inc/l3/h086.h inc/l2/h063.h inc/l2/h064.h inc/l3/h065.h \
		inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h inc/l2/h080.h \
		inc/l3/h076.h inc/l3/h016.h inc/l3/h015.h inc/l0/h017.h \
		inc/l2/h059.h inc/l3/h022.h inc/l0/h016.h inc/l2/h081.h \
		inc/l3/h080.h inc/l2/h091.h inc/l3/h057.h inc/l3/h042.h \
		inc/link.h inc/h001.h inc/h004.h src/d1/dangling.h \
		src/d1/pipe.h
s014.obj:	src/d1/cfg.h src/d1/leaf.h inc/l0/h067.h inc/l1/h032.h \
		inc/l2/h027.h inc/l3/h052.h inc/l3/nosuch052.h inc/l2/h032.h \
		inc/l3/h066.h inc/common/d0.h inc/common/d1.h inc/l2/h035.h \
		inc/l3/h090.h inc/common/d5.h inc/l3/h086.h inc/common/d3.h \
		inc/l1/h070.h inc/l1/h075.h inc/l2/h058.h inc/l2/h063.h \
		inc/l2/h064.h inc/l2/h069.h inc/l3/h092.h inc/l3/h065.h \
		inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h inc/l2/h080.h \
		inc/l3/h076.h inc/l3/h093.h arch/asm/a19.h inc/common/d6.h \
		inc/common/d7.h inc/l3/h005.h inc/l3/h016.h inc/l1/h079.h \
		inc/l1/h080.h inc/l1/h085.h inc/l2/h034.h inc/l3/h040.h \
		inc/l2/h039.h inc/l3/h006.h inc/l3/h048.h inc/l3/h049.h \
		inc/l3/sys/none3.h inc/l2/h007.h inc/l3/h087.h inc/l3/h025.h \
		arch/asm/a12.h inc/l2/h048.h inc/l2/h049.h inc/l3/h055.h \
		inc/l1/h035.h inc/l1/h039.h inc/l1/h040.h inc/l1/h044.h \
		inc/l2/h086.h inc/l3/h096.h inc/l3/h070.h inc/l2/h010.h \
		inc/l3/h075.h inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h \
		inc/l3/h045.h inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h \
		inc/l3/h044.h inc/l1/h062.h inc/l3/h078.h inc/l2/h001.h \
		inc/l3/h029.h inc/l3/h046.h inc/l3/nosuch075.h inc/l3/h088.h \
		arch/asm/a11.h inc/l2/h053.h inc/l3/h043.h inc/l1/nosuch035.h \
		inc/l2/h051.h inc/l3/h071.h inc/common/d4.h inc/l3/h026.h \
		inc/l0/nosuch067.h inc/l1/h009.h inc/l1/h012.h inc/l2/h020.h \
		inc/l3/h020.h inc/l2/h021.h inc/l2/h024.h inc/l3/h002.h \
		inc/l1/h017.h inc/l1/h020.h inc/l2/h090.h inc/l2/h091.h \
		inc/l3/h057.h inc/l3/h042.h inc/l2/h093.h inc/l2/h096.h \
		inc/l2/h098.h inc/l3/h056.h inc/l3/h085.h inc/l3/h031.h \
		inc/l1/h021.h inc/l1/h026.h inc/l1/h028.h arch/asm/a07.h \
		inc/l2/h088.h inc/l3/h068.h arch/asm/a06.h arch/asm/a15.h \
		inc/common/d2.h inc/l1/sys/none1.h inc/l0/h041.h \
		inc/l2/h097.h inc/l2/h099.h inc/l3/h080.h inc/l3/h013.h \
		arch/asm/a05.h inc/l0/h045.h inc/l1/h025.h inc/l2/h065.h \
		inc/l3/h091.h inc/l3/h062.h inc/l2/h079.h inc/l0/h050.h \
		inc/l2/h076.h inc/l2/h078.h inc/l3/h024.h inc/l3/h033.h \
		inc/l0/h091.h inc/l0/h096.h inc/l1/h069.h inc/l2/h070.h \
		inc/l3/h051.h inc/l3/h001.h inc/l2/h018.h inc/l3/h098.h \
		arch/asm/a13.h inc/l1/h013.h inc/l1/h016.h inc/l3/h009.h \
		src/d1/adir.h src/d1/sys/types.h
s015.obj:	src/d1/cfg.h src/d1/leaf.h inc/l0/h039.h inc/l1/h088.h \
		inc/l3/h020.h inc/l2/h047.h inc/l3/h041.h inc/common/d1.h \
		arch/asm/a12.h inc/common/d5.h inc/l2/h052.h inc/l3/h030.h \
		inc/l3/h038.h inc/l1/h093.h inc/l3/h050.h inc/l1/sys/none1.h \
		inc/l0/h049.h inc/l1/h029.h inc/l1/h031.h inc/l1/h033.h \
		inc/l3/h092.h inc/l2/h089.h inc/l3/h055.h inc/l1/h035.h \
		inc/l1/h039.h inc/l2/h069.h inc/l3/h066.h inc/common/d0.h \
		inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h inc/l3/h096.h \
		inc/l3/h070.h inc/l3/h048.h inc/l2/h010.h inc/l3/h075.h \
		inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h \
		inc/l3/h093.h arch/asm/a19.h inc/common/d6.h inc/common/d7.h \
		inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h \
		inc/l1/h062.h inc/l3/h078.h inc/l2/h001.h inc/l3/h029.h \
		inc/l3/h046.h inc/common/d3.h inc/l3/nosuch075.h \
		inc/l3/h088.h arch/asm/a11.h inc/l2/h053.h inc/l3/h043.h \
		inc/l1/nosuch035.h inc/l3/sys/none3.h inc/l3/h080.h \
		inc/l1/h032.h inc/l2/h027.h inc/l3/h052.h inc/l3/nosuch052.h \
		inc/l2/h032.h inc/l2/h035.h inc/l3/h090.h inc/l3/h086.h \
		inc/l1/nosuch031.h inc/l2/h077.h inc/l2/h080.h inc/l3/h076.h \
		inc/l3/h051.h inc/common/d2.h inc/l1/h082.h inc/l1/h084.h \
		inc/l2/h085.h inc/l3/h005.h inc/l3/h089.h inc/l1/h067.h \
		inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h inc/l3/h016.h \
		inc/l3/h008.h arch/asm/a14.h inc/l0/h096.h inc/l1/h069.h \
		inc/l2/h070.h inc/l3/h001.h inc/common/d4.h inc/l2/h018.h \
		inc/l3/h098.h arch/asm/a13.h inc/l0/h058.h inc/l2/h003.h \
		inc/l2/h004.h inc/l2/h005.h inc/l3/h095.h inc/l3/h022.h \
		inc/l3/h083.h inc/l2/h006.h inc/l3/h021.h inc/l0/h060.h \
		inc/l1/h077.h inc/l2/h093.h inc/l2/h096.h inc/l2/h098.h \
		inc/l3/h056.h inc/l3/h085.h inc/l3/h031.h arch/asm/a05.h \
		inc/l2/h048.h inc/l2/h049.h inc/l2/h051.h inc/l3/h071.h \
		inc/l3/h006.h inc/l3/h026.h arch/asm/a04.h src/d1/s015.c
s016.obj:	src/d1/cfg.h src/d1/leaf.h inc/l1/h017.h inc/l1/h020.h \
		inc/l2/h090.h inc/l2/h091.h inc/l3/h057.h inc/common/d5.h \
		inc/l3/h042.h inc/l2/h093.h inc/l2/h096.h inc/l2/h098.h \
		inc/l3/h056.h inc/l3/h016.h inc/common/d4.h inc/l3/h085.h \
		inc/common/d0.h inc/common/d1.h inc/l3/h031.h inc/l1/h021.h \
		inc/l1/h026.h inc/l1/h028.h inc/l2/h001.h inc/l3/h029.h \
		inc/l3/h046.h inc/common/d3.h inc/l2/h032.h inc/l3/h066.h \
		inc/l2/h035.h inc/l3/h090.h inc/l3/h052.h inc/l3/nosuch052.h \
		arch/asm/a07.h inc/l2/h088.h inc/l3/h068.h inc/l3/h055.h \
		inc/l1/h035.h inc/l1/h039.h inc/l2/h069.h inc/l3/h092.h \
		inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h inc/l3/h096.h \
		inc/l3/h070.h inc/l3/h048.h inc/l2/h010.h inc/l3/h075.h \
		inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h \
		inc/l3/h093.h arch/asm/a19.h inc/common/d6.h inc/common/d7.h \
		inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h \
		inc/l1/h062.h inc/l3/h078.h inc/l3/nosuch075.h inc/l3/h088.h \
		arch/asm/a11.h inc/l2/h053.h inc/l3/h043.h inc/l1/nosuch035.h \
		inc/l3/sys/none3.h arch/asm/a06.h inc/l1/h095.h inc/l3/h005.h \
		inc/l0/h015.h inc/l1/h037.h inc/l1/h038.h inc/l2/h030.h \
		inc/l3/h028.h arch/asm/a01.h inc/l1/h043.h inc/l1/h048.h \
		inc/l3/h076.h inc/l2/h067.h inc/l3/h009.h arch/asm/a03.h \
		arch/asm/asm/missing.h inc/l1/h047.h inc/l2/h040.h \
		inc/l3/h000.h inc/l3/h060.h inc/l3/h081.h inc/l0/h068.h \
		inc/l1/h084.h inc/l2/h027.h inc/l2/h085.h inc/l3/h089.h \
		inc/common/d2.h inc/l1/h032.h inc/l3/h086.h arch/asm/a12.h
s017.obj:	src/d1/cfg.h src/d1/leaf.h inc/l1/h025.h inc/l2/h065.h \
		inc/l3/h091.h inc/common/d6.h inc/common/d7.h inc/l3/h062.h \
		arch/asm/a05.h inc/l2/h079.h inc/l3/h090.h inc/common/d5.h \
		inc/l3/h096.h inc/common/d3.h inc/common/d0.h inc/common/d1.h \
		inc/l0/h096.h inc/l1/h069.h inc/l2/h068.h inc/l2/h071.h \
		inc/l2/h075.h inc/l2/h080.h inc/l3/h076.h inc/l3/h093.h \
		arch/asm/a19.h inc/l3/h005.h inc/l3/h016.h inc/l2/h070.h \
		inc/l3/h051.h inc/l3/h001.h inc/common/d4.h inc/l2/h018.h \
		inc/l3/h020.h inc/l3/h098.h arch/asm/a13.h inc/l1/h048.h \
		inc/l2/h067.h inc/l3/h009.h inc/l3/h046.h inc/l1/h063.h \
		inc/l2/h096.h inc/l2/h098.h inc/l3/h056.h inc/l3/h085.h \
		inc/l1/h067.h inc/l3/h008.h arch/asm/a14.h arch/asm/a08.h \
		inc/l1/h010.h inc/l2/h076.h inc/l2/h078.h inc/l3/h024.h \
		inc/l3/h033.h inc/l1/h035.h inc/l1/h039.h inc/l2/h069.h \
		inc/l3/h092.h inc/l3/h066.h inc/l1/h040.h inc/l1/h044.h \
		inc/l2/h086.h inc/l3/h070.h inc/l3/h048.h inc/l2/h010.h \
		inc/l3/h075.h inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h \
		inc/l3/h045.h inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h \
		inc/l3/h044.h inc/l1/h062.h inc/l3/h078.h inc/l2/h001.h \
		inc/l3/h029.h inc/l3/nosuch075.h inc/l3/h088.h arch/asm/a11.h \
		inc/l2/h053.h inc/l3/h043.h inc/l1/nosuch035.h
s018.obj:	inc/cfg.h inc/l1/h023.h inc/l2/h072.h inc/l2/h076.h \
		inc/l2/h079.h inc/l3/h090.h inc/common/d5.h inc/l3/h096.h \
		inc/common/d3.h inc/l2/h078.h inc/l3/h024.h inc/l3/h033.h \
		inc/l1/h035.h inc/l1/h039.h inc/l2/h069.h inc/l3/h092.h \
		inc/l3/h066.h inc/common/d0.h inc/common/d1.h inc/l1/h040.h \
		inc/l1/h044.h inc/l2/h086.h inc/l3/h070.h inc/l3/h048.h \
		inc/l2/h010.h inc/l3/h075.h inc/l1/h057.h inc/l1/h060.h \
		inc/l2/h009.h inc/l3/h045.h inc/l3/h093.h arch/asm/a19.h \
		inc/common/d6.h inc/common/d7.h inc/l2/h055.h inc/l3/h061.h \
		arch/asm/a16.h inc/l3/h044.h inc/l1/h062.h inc/l3/h078.h \
		inc/l2/h001.h inc/l3/h029.h inc/l3/h046.h inc/l3/nosuch075.h \
		inc/l3/h088.h arch/asm/a11.h inc/l2/h053.h inc/l3/h043.h \
		inc/l1/nosuch035.h inc/l3/h052.h inc/l3/nosuch052.h \
		inc/l2/h057.h inc/l2/h058.h inc/l3/h086.h inc/l2/h063.h \
		inc/l2/h064.h inc/l3/h065.h inc/l2/h068.h inc/l2/h071.h \
		inc/l2/h075.h inc/l2/h080.h inc/l3/h076.h inc/l3/h005.h \
		inc/l3/h016.h inc/l3/h015.h inc/l1/h016.h inc/l1/h021.h \
		inc/l1/h026.h inc/l2/h093.h inc/l2/h096.h inc/l2/h098.h \
		inc/l3/h056.h inc/common/d4.h inc/l3/h085.h inc/l3/h031.h \
		inc/l1/h028.h inc/l2/h091.h inc/l3/h057.h inc/l3/h042.h \
		inc/l2/h032.h inc/l2/h035.h inc/l1/h029.h inc/l1/h031.h \
		inc/l1/h033.h inc/l2/h089.h inc/l3/h055.h inc/l3/sys/none3.h \
		inc/l3/h080.h inc/l1/h032.h inc/l2/h027.h inc/l1/nosuch031.h \
		inc/l2/h077.h inc/l3/h051.h inc/common/d2.h inc/l1/h088.h \
		inc/l3/h020.h inc/l2/h047.h inc/l3/h041.h arch/asm/a12.h \
		inc/l2/h052.h inc/l3/h030.h inc/l3/h038.h inc/l1/h013.h \
		inc/l3/h009.h arch/asm/a17.h arch/asm/asm/missing.h \
		inc/cost$$1.h inc/x\#y.h inc/l3/h000.h inc/Mixed.H
s019.obj:	inc/cfg.h inc/l1/h088.h inc/l3/h020.h inc/l2/h047.h \
		inc/l3/h041.h inc/common/d1.h arch/asm/a12.h inc/common/d5.h \
		inc/l2/h052.h inc/l3/h030.h inc/l3/h038.h inc/l1/h034.h \
		inc/l2/h090.h inc/l2/h091.h inc/l3/h057.h inc/l3/h042.h \
		inc/l2/h093.h inc/l2/h096.h inc/l2/h098.h inc/l3/h056.h \
		inc/l3/h016.h inc/common/d4.h inc/l3/h085.h inc/common/d0.h \
		inc/l3/h031.h inc/l3/h025.h inc/l1/h093.h inc/l3/h050.h \
		inc/l1/sys/none1.h inc/l1/h018.h inc/l3/h093.h arch/asm/a19.h \
		inc/common/d6.h inc/common/d7.h inc/l1/h022.h inc/l3/h007.h \
		inc/l0/h068.h inc/l1/h084.h inc/l2/h027.h inc/l3/h052.h \
		inc/l3/nosuch052.h inc/l2/h032.h inc/l3/h066.h inc/l2/h035.h \
		inc/l3/h090.h inc/l2/h085.h inc/l3/h005.h inc/l3/h089.h \
		inc/common/d2.h inc/common/d3.h inc/l1/h032.h inc/l3/h086.h \
		inc/link.h inc/h001.h inc/h004.h src/d2/dangling.h \
		src/d2/pipe.h
s020.obj:	inc/cfg.h inc/l1/h056.h inc/l1/h057.h inc/l1/h060.h \
		inc/l2/h009.h inc/l3/h045.h inc/l3/h093.h arch/asm/a19.h \
		inc/common/d6.h inc/common/d7.h inc/l2/h055.h inc/l3/h061.h \
		arch/asm/a16.h inc/l3/h044.h inc/l1/h062.h inc/l3/h078.h \
		inc/common/d5.h inc/l2/h001.h inc/l3/h029.h inc/l3/h046.h \
		inc/common/d3.h inc/l1/h059.h inc/l2/h028.h inc/l2/h030.h \
		inc/l2/h032.h inc/l3/h066.h inc/common/d0.h inc/common/d1.h \
		inc/l2/h035.h inc/l3/h090.h inc/l3/h052.h inc/l3/nosuch052.h \
		inc/l3/h028.h arch/asm/a01.h inc/l3/h095.h inc/l2/h015.h \
		inc/l3/h008.h inc/l3/h041.h arch/asm/a12.h inc/l1/h068.h \
		inc/l2/h091.h inc/l3/h057.h inc/l3/h042.h inc/l2/h008.h \
		inc/l3/h000.h inc/l3/h032.h inc/common/d4.h inc/l0/h061.h \
		inc/l0/h063.h inc/l0/h065.h inc/l2/h085.h inc/l3/h005.h \
		inc/l3/h089.h inc/common/d2.h inc/l1/h039.h inc/l2/h069.h \
		inc/l3/h092.h inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h \
		inc/l3/h096.h inc/l3/h070.h inc/l3/h048.h inc/l2/h010.h \
		inc/l3/h075.h inc/l3/nosuch075.h inc/l3/h088.h arch/asm/a11.h \
		inc/l2/h052.h inc/l3/h030.h inc/l3/h038.h inc/l0/h016.h \
		inc/l2/h081.h inc/l3/h080.h inc/l1/h032.h inc/l2/h027.h \
		inc/l3/h086.h src/d2/adir.h src/d2/sys/types.h
s021.obj:	inc/cfg.h inc/l0/h075.h inc/l1/h021.h inc/l1/h026.h \
		inc/l2/h093.h inc/l2/h096.h inc/l2/h098.h inc/l3/h056.h \
		inc/l3/h016.h inc/common/d4.h inc/common/d5.h inc/l3/h085.h \
		inc/common/d0.h inc/common/d1.h inc/l3/h031.h inc/l1/h028.h \
		inc/l2/h091.h inc/l3/h057.h inc/l3/h042.h inc/l2/h001.h \
		inc/l3/h029.h inc/l3/h046.h inc/common/d3.h inc/l2/h032.h \
		inc/l3/h066.h inc/l2/h035.h inc/l3/h090.h inc/l3/h052.h \
		inc/l3/nosuch052.h inc/l1/h001.h inc/l1/h006.h inc/l2/h021.h \
		inc/l3/h065.h inc/l2/h024.h inc/l3/h070.h inc/l3/h002.h \
		inc/common/d7.h inc/l2/h041.h inc/l2/h046.h inc/l3/h026.h \
		inc/l3/h033.h inc/l1/h035.h inc/l1/h039.h inc/l2/h069.h \
		inc/l3/h092.h inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h \
		inc/l3/h096.h inc/l3/h048.h inc/l2/h010.h inc/l3/h075.h \
		inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h \
		inc/l3/h093.h arch/asm/a19.h inc/common/d6.h inc/l2/h055.h \
		inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h inc/l1/h062.h \
		inc/l3/h078.h inc/l3/nosuch075.h inc/l3/h088.h arch/asm/a11.h \
		inc/l2/h053.h inc/l3/h043.h inc/l1/nosuch035.h arch/asm/a10.h \
		arch/asm/asm/missing.h inc/l3/h077.h arch/asm/a18.h \
		inc/l2/h051.h inc/l3/h071.h inc/l3/h006.h inc/l0/h010.h \
		inc/l0/h011.h inc/l0/h016.h inc/l2/h081.h inc/l3/h080.h \
		inc/l2/h002.h inc/l3/h012.h inc/l2/h004.h inc/l2/h005.h \
		inc/l3/h095.h inc/l3/h022.h inc/l3/h083.h arch/asm/a15.h \
		inc/common/d2.h inc/l0/h050.h inc/l2/h076.h inc/l2/h079.h \
		inc/l2/h078.h inc/l3/h024.h inc/l2/h027.h inc/l0/h051.h \
		inc/l1/h033.h inc/l2/h089.h inc/l3/h055.h inc/l3/sys/none3.h \
		inc/l1/h055.h inc/l2/h040.h inc/l3/h000.h inc/l3/h060.h \
		inc/l0/h033.h inc/l1/h089.h inc/l2/h072.h inc/l2/h083.h \
		inc/l3/h091.h inc/l3/h051.h inc/l0/h036.h inc/l1/h065.h \
		inc/l2/h007.h inc/l3/h087.h inc/l3/h025.h arch/asm/a12.h \
		inc/l1/h067.h inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h \
		inc/l2/h080.h inc/l3/h076.h inc/l3/h005.h inc/l3/h008.h \
		arch/asm/a14.h src/d2/s021.c
s022.obj:	inc/cfg.h inc/l0/h008.h inc/l2/h070.h inc/l3/h051.h \
		inc/l3/h001.h inc/common/d5.h inc/l1/h025.h inc/l2/h065.h \
		inc/l3/h091.h inc/common/d6.h inc/common/d7.h inc/l3/h062.h \
		arch/asm/a05.h inc/l2/h079.h inc/l3/h090.h inc/l3/h096.h \
		inc/common/d3.h inc/common/d0.h inc/common/d1.h inc/l1/h074.h \
		inc/l3/h077.h arch/asm/a18.h inc/l1/h079.h inc/l1/h080.h \
		inc/l1/h085.h inc/l2/h034.h inc/l3/h040.h inc/l2/h039.h \
		inc/l3/h006.h inc/l3/h048.h inc/l3/h049.h inc/l3/sys/none3.h \
		inc/l2/h007.h inc/l3/h087.h inc/l3/h025.h arch/asm/a12.h \
		arch/asm/a19.h inc/l2/h048.h inc/l2/h049.h inc/l3/h055.h \
		inc/l1/h035.h inc/l1/h039.h inc/l2/h069.h inc/l3/h092.h \
		inc/l3/h066.h inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h \
		inc/l3/h070.h inc/l2/h010.h inc/l3/h075.h inc/l1/h057.h \
		inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h inc/l3/h093.h \
		inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h \
		inc/l1/h062.h inc/l3/h078.h inc/l2/h001.h inc/l3/h029.h \
		inc/l3/h046.h inc/l3/nosuch075.h inc/l3/h088.h arch/asm/a11.h \
		inc/l2/h053.h inc/l3/h043.h inc/l1/nosuch035.h inc/l2/h051.h \
		inc/l3/h071.h inc/common/d4.h inc/l3/h026.h inc/l1/h038.h \
		inc/l2/h030.h inc/l2/h032.h inc/l2/h035.h inc/l3/h052.h \
		inc/l3/nosuch052.h inc/l3/h028.h arch/asm/a01.h inc/l1/h043.h \
		inc/l1/h048.h inc/l3/h076.h inc/l2/h067.h inc/l3/h009.h
s023.obj:	inc/cfg.h inc/l1/h005.h inc/l1/h009.h inc/l2/h049.h \
		inc/l3/h055.h inc/l1/h035.h inc/l1/h039.h inc/l2/h069.h \
		inc/l3/h092.h inc/l3/h066.h inc/common/d0.h inc/common/d1.h \
		inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h inc/l3/h096.h \
		inc/l3/h070.h inc/l3/h048.h inc/l2/h010.h inc/l3/h075.h \
		inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h \
		inc/l3/h093.h arch/asm/a19.h inc/common/d6.h inc/common/d7.h \
		inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h \
		inc/l1/h062.h inc/l3/h078.h inc/common/d5.h inc/l2/h001.h \
		inc/l3/h029.h inc/l3/h046.h inc/common/d3.h \
		inc/l3/nosuch075.h inc/l3/h088.h arch/asm/a11.h inc/l2/h053.h \
		inc/l3/h043.h inc/l1/nosuch035.h inc/l3/sys/none3.h \
		inc/l2/h051.h inc/l3/h071.h inc/common/d4.h inc/l3/h006.h \
		inc/l1/h012.h inc/l2/h020.h inc/l3/h020.h inc/l2/h021.h \
		inc/l3/h065.h inc/l2/h024.h inc/l3/h002.h inc/l1/h017.h \
		inc/l1/h020.h inc/l2/h090.h inc/l2/h091.h inc/l3/h057.h \
		inc/l3/h042.h inc/l2/h093.h inc/l2/h096.h inc/l2/h098.h \
		inc/l3/h056.h inc/l3/h016.h inc/l3/h085.h inc/l3/h031.h \
		inc/l1/h021.h inc/l1/h026.h inc/l1/h028.h inc/l2/h032.h \
		inc/l2/h035.h inc/l3/h090.h inc/l3/h052.h inc/l3/nosuch052.h \
		arch/asm/a07.h inc/l2/h088.h inc/l3/h068.h arch/asm/a06.h \
		arch/asm/a15.h inc/common/d2.h inc/l1/sys/none1.h \
		inc/l2/h007.h inc/l3/h087.h inc/l3/h025.h arch/asm/a12.h \
		inc/l1/nosuch005.h inc/l1/h095.h inc/l3/h005.h inc/l0/h079.h \
		inc/l0/h080.h inc/l1/h082.h inc/l1/h084.h inc/l2/h027.h \
		inc/l2/h085.h inc/l3/h089.h inc/l2/h054.h inc/l3/h037.h \
		inc/l3/nosuch037.h inc/l0/h081.h inc/l0/h086.h inc/l1/h006.h \
		inc/l2/h041.h inc/l2/h046.h inc/l3/h026.h inc/l3/h033.h \
		arch/asm/a10.h arch/asm/asm/missing.h inc/l3/h077.h \
		arch/asm/a18.h inc/l0/h088.h inc/l0/h091.h inc/l0/h096.h \
		inc/l1/h069.h inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h \
		inc/l2/h080.h inc/l3/h076.h inc/l2/h070.h inc/l3/h051.h \
		inc/l3/h001.h inc/l2/h018.h inc/l3/h098.h arch/asm/a13.h \
		inc/l1/h013.h inc/l1/h016.h inc/l3/h009.h inc/l1/h002.h \
		inc/l1/h007.h inc/l1/h010.h inc/l2/h076.h inc/l2/h079.h \
		inc/l2/h078.h inc/l3/h024.h inc/l1/nosuch007.h inc/l1/h001.h \
		inc/l0/sys/none0.h inc/l0/h019.h inc/l1/h090.h inc/l2/h016.h \
		inc/l2/h019.h inc/l2/h023.h inc/l3/h004.h inc/l3/h028.h \
		inc/l1/nosuch090.h inc/l0/h036.h inc/l1/h065.h inc/l1/h067.h \
		inc/l3/h008.h arch/asm/a14.h
s024.obj:	inc/cfg.h inc/l1/h089.h inc/l2/h072.h inc/l2/h076.h \
		inc/l2/h079.h inc/l3/h090.h inc/common/d5.h inc/l3/h096.h \
		inc/common/d3.h inc/l2/h078.h inc/l3/h024.h inc/l3/h033.h \
		inc/l1/h035.h inc/l1/h039.h inc/l2/h069.h inc/l3/h092.h \
		inc/l3/h066.h inc/common/d0.h inc/common/d1.h inc/l1/h040.h \
		inc/l1/h044.h inc/l2/h086.h inc/l3/h070.h inc/l3/h048.h \
		inc/l2/h010.h inc/l3/h075.h inc/l1/h057.h inc/l1/h060.h \
		inc/l2/h009.h inc/l3/h045.h inc/l3/h093.h arch/asm/a19.h \
		inc/common/d6.h inc/common/d7.h inc/l2/h055.h inc/l3/h061.h \
		arch/asm/a16.h inc/l3/h044.h inc/l1/h062.h inc/l3/h078.h \
		inc/l2/h001.h inc/l3/h029.h inc/l3/h046.h inc/l3/nosuch075.h \
		inc/l3/h088.h arch/asm/a11.h inc/l2/h053.h inc/l3/h043.h \
		inc/l1/nosuch035.h inc/l3/h052.h inc/l3/nosuch052.h \
		inc/l2/h083.h inc/l3/h091.h inc/l3/h051.h inc/l0/h090.h \
		inc/l0/h094.h inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h \
		inc/l2/h080.h inc/l3/h076.h inc/l3/h005.h inc/l3/h016.h \
		inc/l1/h065.h inc/l2/h007.h inc/l3/h087.h inc/l3/h025.h \
		arch/asm/a12.h inc/l1/h067.h inc/l3/h008.h arch/asm/a14.h \
		inc/l2/h036.h inc/l3/h031.h inc/l3/h040.h inc/l1/h012.h \
		inc/l2/h020.h inc/l3/h020.h inc/l2/h021.h inc/l3/h065.h \
		inc/l2/h024.h inc/l3/h002.h inc/l1/h017.h inc/l1/h020.h \
		inc/l2/h090.h inc/l2/h091.h inc/l3/h057.h inc/l3/h042.h \
		inc/l2/h093.h inc/l2/h096.h inc/l2/h098.h inc/l3/h056.h \
		inc/common/d4.h inc/l3/h085.h inc/l1/h021.h inc/l1/h026.h \
		inc/l1/h028.h inc/l2/h032.h inc/l2/h035.h arch/asm/a07.h \
		inc/l2/h088.h inc/l3/h068.h inc/l3/h055.h inc/l3/sys/none3.h \
		arch/asm/a06.h arch/asm/a15.h inc/common/d2.h \
		inc/l1/sys/none1.h inc/l0/h049.h inc/l1/h029.h inc/l1/h031.h \
		inc/l1/h033.h inc/l2/h089.h inc/l3/h080.h inc/l1/h032.h \
		inc/l2/h027.h inc/l3/h086.h inc/l1/nosuch031.h inc/l2/h077.h \
		inc/l1/h082.h inc/l1/h084.h inc/l2/h085.h inc/l3/h089.h \
		arch/asm/a17.h arch/asm/asm/missing.h inc/cost$$1.h \
		inc/x\#y.h inc/l3/h000.h inc/Mixed.H
s025.obj:	inc/cfg.h inc/l1/h019.h inc/l2/h072.h inc/l2/h076.h \
		inc/l2/h079.h inc/l3/h090.h inc/common/d5.h inc/l3/h096.h \
		inc/common/d3.h inc/l2/h078.h inc/l3/h024.h inc/l3/h033.h \
		inc/l1/h035.h inc/l1/h039.h inc/l2/h069.h inc/l3/h092.h \
		inc/l3/h066.h inc/common/d0.h inc/common/d1.h inc/l1/h040.h \
		inc/l1/h044.h inc/l2/h086.h inc/l3/h070.h inc/l3/h048.h \
		inc/l2/h010.h inc/l3/h075.h inc/l1/h057.h inc/l1/h060.h \
		inc/l2/h009.h inc/l3/h045.h inc/l3/h093.h arch/asm/a19.h \
		inc/common/d6.h inc/common/d7.h inc/l2/h055.h inc/l3/h061.h \
		arch/asm/a16.h inc/l3/h044.h inc/l1/h062.h inc/l3/h078.h \
		inc/l2/h001.h inc/l3/h029.h inc/l3/h046.h inc/l3/nosuch075.h \
		inc/l3/h088.h arch/asm/a11.h inc/l2/h053.h inc/l3/h043.h \
		inc/l1/nosuch035.h inc/l3/h052.h inc/l3/nosuch052.h \
		inc/l2/h006.h inc/l3/h021.h inc/l3/h076.h inc/l0/h053.h \
		inc/l0/h056.h inc/l2/h088.h inc/l3/h068.h inc/l3/h055.h \
		inc/l3/sys/none3.h inc/l0/h059.h inc/l0/h062.h inc/l1/h048.h \
		inc/l2/h067.h inc/l3/h009.h inc/l1/h093.h inc/l3/h050.h \
		inc/l2/h052.h inc/l3/h030.h inc/l3/h038.h arch/asm/a12.h \
		inc/l1/sys/none1.h inc/l1/h045.h inc/l2/h028.h inc/l2/h030.h \
		inc/l2/h032.h inc/l2/h035.h inc/l3/h028.h arch/asm/a01.h \
		inc/l3/h095.h inc/common/d2.h inc/l1/h026.h inc/l2/h093.h \
		inc/l2/h096.h inc/l2/h098.h inc/l3/h056.h inc/l3/h016.h \
		inc/common/d4.h inc/l3/h085.h inc/l3/h031.h inc/l1/h028.h \
		inc/l2/h091.h inc/l3/h057.h inc/l3/h042.h inc/l1/h036.h \
		inc/l2/h056.h inc/l2/h060.h inc/l2/h062.h inc/l2/h063.h \
		inc/l2/h064.h inc/l3/h065.h inc/l2/h068.h inc/l2/h071.h \
		inc/l2/h075.h inc/l2/h080.h inc/l3/h005.h inc/l3/h087.h \
		inc/link.h inc/h001.h inc/h004.h src/d2/dangling.h \
		src/d2/pipe.h
s026.obj:	inc/cfg.h inc/l0/h091.h inc/l0/h096.h inc/l1/h069.h \
		inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h inc/l2/h080.h \
		inc/l3/h076.h inc/l3/h090.h inc/common/d5.h inc/l3/h093.h \
		arch/asm/a19.h inc/common/d6.h inc/common/d7.h inc/l3/h005.h \
		inc/l3/h016.h inc/l2/h070.h inc/l3/h051.h inc/l3/h001.h \
		inc/common/d4.h inc/l2/h018.h inc/l3/h020.h inc/l3/h098.h \
		arch/asm/a13.h inc/common/d1.h inc/l1/h013.h inc/l1/h016.h \
		inc/l1/h021.h inc/l1/h026.h inc/l2/h093.h inc/l2/h096.h \
		inc/l2/h098.h inc/l3/h056.h inc/l3/h085.h inc/common/d0.h \
		inc/l3/h031.h inc/l1/h028.h inc/l2/h091.h inc/l3/h057.h \
		inc/l3/h042.h inc/l2/h001.h inc/l3/h029.h inc/l3/h046.h \
		inc/common/d3.h inc/l2/h032.h inc/l3/h066.h inc/l2/h035.h \
		inc/l3/h052.h inc/l3/nosuch052.h inc/l3/h009.h inc/l1/h002.h \
		inc/l1/h007.h inc/l1/h010.h inc/l2/h076.h inc/l2/h079.h \
		inc/l3/h096.h inc/l2/h078.h inc/l3/h024.h inc/l3/h033.h \
		inc/l1/h035.h inc/l1/h039.h inc/l2/h069.h inc/l3/h092.h \
		inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h inc/l3/h070.h \
		inc/l3/h048.h inc/l2/h010.h inc/l3/h075.h inc/l1/h057.h \
		inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h inc/l2/h055.h \
		inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h inc/l1/h062.h \
		inc/l3/h078.h inc/l3/nosuch075.h inc/l3/h088.h arch/asm/a11.h \
		inc/l2/h053.h inc/l3/h043.h inc/l1/nosuch035.h inc/l1/h009.h \
		inc/l2/h049.h inc/l3/h055.h inc/l3/sys/none3.h inc/l2/h051.h \
		inc/l3/h071.h inc/l3/h006.h inc/l1/h012.h inc/l2/h020.h \
		inc/l2/h021.h inc/l3/h065.h inc/l2/h024.h inc/l3/h002.h \
		inc/l1/h017.h inc/l1/h020.h inc/l2/h090.h arch/asm/a07.h \
		inc/l2/h088.h inc/l3/h068.h arch/asm/a06.h arch/asm/a15.h \
		inc/common/d2.h inc/l1/sys/none1.h inc/l1/nosuch007.h \
		inc/l3/h037.h inc/l3/nosuch037.h inc/l0/h052.h inc/l0/h054.h \
		inc/l1/h099.h inc/l2/h082.h inc/l3/h012.h inc/l3/h050.h \
		inc/l2/h027.h inc/l1/h083.h inc/l3/h060.h inc/l2/h057.h \
		inc/l2/h058.h inc/l3/h086.h inc/l2/h063.h inc/l2/h064.h \
		inc/l3/h015.h inc/l1/h031.h inc/l1/h033.h inc/l2/h089.h \
		inc/l3/h080.h inc/l1/h032.h inc/l1/nosuch031.h inc/l0/h075.h \
		inc/l1/h001.h inc/l1/h006.h inc/l2/h041.h inc/l2/h046.h \
		inc/l3/h026.h arch/asm/a10.h arch/asm/asm/missing.h \
		inc/l3/h077.h arch/asm/a18.h inc/l0/h005.h inc/l2/h011.h \
		inc/l2/h013.h inc/l2/h014.h inc/l3/h072.h arch/asm/a03.h \
		inc/l3/h027.h src/d2/adir.h src/d2/sys/types.h
s027.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		inc/l0/h049.h inc/l1/h029.h inc/l1/h031.h inc/l1/h033.h \
		inc/l3/h092.h inc/l2/h089.h inc/l3/h055.h inc/l1/h035.h \
		inc/l1/h039.h inc/l2/h069.h inc/l3/h066.h inc/common/d0.h \
		inc/common/d1.h inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h \
		inc/l3/h096.h inc/l3/h070.h inc/l3/h048.h inc/l2/h010.h \
		inc/l3/h075.h inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h \
		inc/l3/h045.h inc/l3/h093.h arch/asm/a19.h inc/common/d6.h \
		inc/common/d7.h inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h \
		inc/l3/h044.h inc/l1/h062.h inc/l3/h078.h inc/common/d5.h \
		inc/l2/h001.h inc/l3/h029.h inc/l3/h046.h inc/common/d3.h \
		inc/l3/nosuch075.h inc/l3/h088.h arch/asm/a11.h inc/l2/h053.h \
		inc/l3/h043.h inc/l1/nosuch035.h inc/l3/sys/none3.h \
		inc/l3/h080.h inc/l1/h032.h inc/l2/h027.h inc/l3/h052.h \
		inc/l3/nosuch052.h inc/l2/h032.h inc/l2/h035.h inc/l3/h090.h \
		inc/l3/h086.h inc/l1/nosuch031.h inc/l2/h077.h inc/l2/h080.h \
		inc/l3/h076.h inc/l3/h051.h inc/common/d2.h inc/l1/h082.h \
		inc/l1/h084.h inc/l2/h085.h inc/l3/h005.h inc/l3/h089.h \
		inc/l1/h003.h inc/l1/h008.h inc/l2/h076.h inc/l2/h079.h \
		inc/l2/h078.h inc/l3/h024.h inc/l3/h033.h arch/asm/a06.h \
		inc/l1/h083.h inc/l3/h060.h inc/l2/h057.h inc/l2/h058.h \
		inc/l2/h063.h inc/l2/h064.h inc/l3/h065.h inc/l2/h068.h \
		inc/l2/h071.h inc/l2/h075.h inc/l3/h016.h inc/l3/h015.h \
		inc/l0/h026.h inc/l0/h030.h inc/l2/h045.h inc/l3/h012.h \
		inc/l0/h048.h inc/l2/h008.h inc/l3/h000.h inc/l3/h032.h \
		inc/common/d4.h arch/asm/a09.h src/d3/s027.c
s028.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h \
		inc/l3/h093.h arch/asm/a19.h inc/common/d6.h inc/common/d7.h \
		inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h \
		inc/l1/h062.h inc/l3/h078.h inc/common/d5.h inc/l2/h001.h \
		inc/l3/h029.h inc/l3/h046.h inc/common/d3.h inc/l0/h017.h \
		inc/l1/h003.h inc/l2/h086.h inc/l3/h096.h inc/l3/h070.h \
		inc/l1/h008.h inc/l2/h076.h inc/l2/h079.h inc/l3/h090.h \
		inc/l2/h078.h inc/l3/h024.h inc/l3/h033.h inc/l1/h035.h \
		inc/l1/h039.h inc/l2/h069.h inc/l3/h092.h inc/l3/h066.h \
		inc/common/d0.h inc/common/d1.h inc/l1/h040.h inc/l1/h044.h \
		inc/l3/h048.h inc/l2/h010.h inc/l3/h075.h inc/l3/nosuch075.h \
		inc/l3/h088.h arch/asm/a11.h inc/l2/h053.h inc/l3/h043.h \
		inc/l1/nosuch035.h arch/asm/a06.h inc/l2/h059.h inc/l3/h022.h \
		inc/l3/h052.h inc/l3/nosuch052.h inc/l0/h038.h inc/l0/h042.h \
		inc/l1/h041.h inc/l2/h060.h inc/l2/h062.h inc/l2/h067.h \
		inc/l3/h009.h inc/l2/h063.h inc/l2/h064.h inc/l3/h065.h \
		inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h inc/l2/h080.h \
		inc/l3/h076.h inc/l3/h005.h inc/l3/h016.h inc/l3/h086.h \
		inc/l1/h033.h inc/l2/h089.h inc/l3/h055.h inc/l3/sys/none3.h \
		inc/l3/h080.h inc/l1/h010.h inc/l1/h002.h inc/l1/h007.h \
		inc/l1/h009.h inc/l2/h049.h inc/l2/h051.h inc/l3/h071.h \
		inc/common/d4.h inc/l3/h006.h inc/l1/h012.h inc/l2/h020.h \
		inc/l3/h020.h inc/l2/h021.h inc/l2/h024.h inc/l3/h002.h \
		inc/l1/h017.h inc/l1/h020.h inc/l2/h090.h inc/l2/h091.h \
		inc/l3/h057.h inc/l3/h042.h inc/l2/h093.h inc/l2/h096.h \
		inc/l2/h098.h inc/l3/h056.h inc/l3/h085.h inc/l3/h031.h \
		inc/l1/h021.h inc/l1/h026.h inc/l1/h028.h inc/l2/h032.h \
		inc/l2/h035.h arch/asm/a07.h inc/l2/h088.h inc/l3/h068.h \
		arch/asm/a15.h inc/common/d2.h inc/l1/sys/none1.h \
		inc/l1/nosuch007.h inc/l3/h037.h inc/l3/nosuch037.h \
		inc/l1/h076.h inc/l3/h010.h inc/l1/h015.h inc/l3/h032.h \
		inc/l2/h043.h inc/l2/h046.h inc/l3/h026.h arch/asm/a10.h \
		arch/asm/asm/missing.h
s029.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		inc/l1/h029.h inc/l1/h031.h inc/l1/h033.h inc/l3/h092.h \
		inc/l2/h089.h inc/l3/h055.h inc/l1/h035.h inc/l1/h039.h \
		inc/l2/h069.h inc/l3/h066.h inc/common/d0.h inc/common/d1.h \
		inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h inc/l3/h096.h \
		inc/l3/h070.h inc/l3/h048.h inc/l2/h010.h inc/l3/h075.h \
		inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h \
		inc/l3/h093.h arch/asm/a19.h inc/common/d6.h inc/common/d7.h \
		inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h \
		inc/l1/h062.h inc/l3/h078.h inc/common/d5.h inc/l2/h001.h \
		inc/l3/h029.h inc/l3/h046.h inc/common/d3.h \
		inc/l3/nosuch075.h inc/l3/h088.h arch/asm/a11.h inc/l2/h053.h \
		inc/l3/h043.h inc/l1/nosuch035.h inc/l3/sys/none3.h \
		inc/l3/h080.h inc/l1/h032.h inc/l2/h027.h inc/l3/h052.h \
		inc/l3/nosuch052.h inc/l2/h032.h inc/l2/h035.h inc/l3/h090.h \
		inc/l3/h086.h inc/l1/nosuch031.h inc/l2/h077.h inc/l2/h080.h \
		inc/l3/h076.h inc/l3/h051.h inc/common/d2.h inc/l0/h045.h \
		inc/l1/h025.h inc/l2/h065.h inc/l3/h091.h inc/l3/h062.h \
		arch/asm/a05.h inc/l2/h079.h inc/l0/h050.h inc/l2/h076.h \
		inc/l2/h078.h inc/l3/h024.h inc/l3/h033.h inc/l0/h017.h \
		inc/l1/h003.h inc/l1/h008.h arch/asm/a06.h inc/l2/h059.h \
		inc/l3/h022.h inc/l0/h094.h inc/l2/h068.h inc/l2/h071.h \
		inc/l2/h075.h inc/l3/h005.h inc/l3/h016.h inc/l1/h065.h \
		inc/l2/h007.h inc/l3/h087.h inc/l3/h025.h arch/asm/a12.h \
		inc/l1/h067.h inc/l3/h008.h arch/asm/a14.h inc/l1/h034.h \
		inc/l2/h090.h inc/l2/h091.h inc/l3/h057.h inc/l3/h042.h \
		inc/l2/h093.h inc/l2/h096.h inc/l2/h098.h inc/l3/h056.h \
		inc/common/d4.h inc/l3/h085.h inc/l3/h031.h arch/asm/a03.h \
		arch/asm/asm/missing.h
s030.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		inc/l1/h020.h inc/l2/h090.h inc/l2/h091.h inc/l3/h057.h \
		inc/common/d5.h inc/l3/h042.h inc/l2/h093.h inc/l2/h096.h \
		inc/l2/h098.h inc/l3/h056.h inc/l3/h016.h inc/common/d4.h \
		inc/l3/h085.h inc/common/d0.h inc/common/d1.h inc/l3/h031.h \
		inc/l1/h021.h inc/l1/h026.h inc/l1/h028.h inc/l2/h001.h \
		inc/l3/h029.h inc/l3/h046.h inc/common/d3.h inc/l2/h032.h \
		inc/l3/h066.h inc/l2/h035.h inc/l3/h090.h inc/l3/h052.h \
		inc/l3/nosuch052.h arch/asm/a07.h inc/l1/h030.h inc/l3/h058.h \
		inc/common/d2.h arch/asm/a02.h inc/l3/h030.h inc/l1/h077.h \
		inc/l3/h005.h arch/asm/a05.h inc/common/d7.h inc/l0/h010.h \
		inc/l0/h011.h inc/l1/h006.h inc/l2/h021.h inc/l3/h065.h \
		inc/l2/h024.h inc/l3/h070.h inc/l3/h002.h inc/l2/h041.h \
		inc/l2/h046.h inc/l3/h026.h inc/l3/h033.h inc/l1/h035.h \
		inc/l1/h039.h inc/l2/h069.h inc/l3/h092.h inc/l1/h040.h \
		inc/l1/h044.h inc/l2/h086.h inc/l3/h096.h inc/l3/h048.h \
		inc/l2/h010.h inc/l3/h075.h inc/l1/h057.h inc/l1/h060.h \
		inc/l2/h009.h inc/l3/h045.h inc/l3/h093.h arch/asm/a19.h \
		inc/common/d6.h inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h \
		inc/l3/h044.h inc/l1/h062.h inc/l3/h078.h inc/l3/nosuch075.h \
		inc/l3/h088.h arch/asm/a11.h inc/l2/h053.h inc/l3/h043.h \
		inc/l1/nosuch035.h arch/asm/a10.h arch/asm/asm/missing.h \
		inc/l3/h077.h arch/asm/a18.h inc/l0/h016.h inc/l2/h081.h \
		inc/l3/h080.h inc/l2/h002.h inc/l3/h012.h inc/l2/h004.h \
		inc/l2/h005.h inc/l3/h095.h inc/l3/h022.h inc/l3/h083.h \
		arch/asm/a15.h inc/l1/h001.h inc/l2/h051.h inc/l3/h071.h \
		inc/l3/h006.h inc/cost$$1.h inc/x\#y.h inc/l3/h000.h \
		inc/Mixed.H
s031.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		inc/l1/h070.h inc/l1/h075.h inc/l2/h058.h inc/l3/h086.h \
		inc/common/d3.h inc/l2/h063.h inc/l2/h064.h inc/l2/h069.h \
		inc/l3/h092.h inc/l3/h066.h inc/common/d0.h inc/common/d1.h \
		inc/l3/h065.h inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h \
		inc/l2/h080.h inc/l3/h076.h inc/l3/h090.h inc/common/d5.h \
		inc/l3/h093.h arch/asm/a19.h inc/common/d6.h inc/common/d7.h \
		inc/l3/h005.h inc/l3/h016.h inc/l1/h079.h inc/l1/h080.h \
		inc/l1/h085.h inc/l2/h034.h inc/l3/h040.h inc/l2/h039.h \
		inc/l3/h006.h inc/l3/h048.h inc/l3/h049.h inc/l3/sys/none3.h \
		inc/l2/h007.h inc/l3/h087.h inc/l3/h025.h arch/asm/a12.h \
		inc/l2/h048.h inc/l2/h049.h inc/l3/h055.h inc/l1/h035.h \
		inc/l1/h039.h inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h \
		inc/l3/h096.h inc/l3/h070.h inc/l2/h010.h inc/l3/h075.h \
		inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h \
		inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h \
		inc/l1/h062.h inc/l3/h078.h inc/l2/h001.h inc/l3/h029.h \
		inc/l3/h046.h inc/l3/nosuch075.h inc/l3/h088.h arch/asm/a11.h \
		inc/l2/h053.h inc/l3/h043.h inc/l1/nosuch035.h inc/l2/h051.h \
		inc/l3/h071.h inc/common/d4.h inc/l3/h026.h inc/l1/h025.h \
		inc/l2/h065.h inc/l3/h091.h inc/l3/h062.h arch/asm/a05.h \
		inc/l2/h079.h inc/l1/h099.h inc/l2/h082.h inc/l3/h012.h \
		inc/l3/h050.h inc/l2/h027.h inc/l3/h052.h inc/l3/nosuch052.h \
		inc/l2/h032.h inc/l2/h035.h inc/l1/h027.h inc/l2/h091.h \
		inc/l3/h057.h inc/l3/h042.h inc/l2/h097.h inc/l2/h099.h \
		inc/l3/h080.h inc/l3/h013.h arch/asm/a03.h \
		arch/asm/asm/missing.h inc/l0/h025.h inc/l0/h026.h \
		inc/l0/h030.h inc/l2/h045.h inc/l3/h033.h inc/l1/h032.h \
		inc/l2/h084.h inc/l2/h088.h inc/l3/h068.h inc/link.h \
		inc/h001.h inc/h004.h src/d3/dangling.h src/d3/pipe.h
s032.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		inc/l0/h063.h inc/l0/h065.h inc/l2/h085.h inc/l3/h005.h \
		inc/l3/h089.h inc/common/d2.h inc/common/d3.h inc/l1/h039.h \
		inc/l2/h069.h inc/l3/h092.h inc/l3/h066.h inc/common/d0.h \
		inc/common/d1.h inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h \
		inc/l3/h096.h inc/l3/h070.h inc/l3/h048.h inc/l2/h010.h \
		inc/l3/h075.h inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h \
		inc/l3/h045.h inc/l3/h093.h arch/asm/a19.h inc/common/d6.h \
		inc/common/d7.h inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h \
		inc/l3/h044.h inc/l1/h062.h inc/l3/h078.h inc/common/d5.h \
		inc/l2/h001.h inc/l3/h029.h inc/l3/h046.h inc/l3/nosuch075.h \
		inc/l3/h088.h arch/asm/a11.h inc/common/d4.h inc/l1/h003.h \
		inc/l1/h008.h inc/l2/h076.h inc/l2/h079.h inc/l3/h090.h \
		inc/l2/h078.h inc/l3/h024.h inc/l3/h033.h inc/l1/h035.h \
		inc/l2/h053.h inc/l3/h043.h inc/l1/nosuch035.h arch/asm/a06.h \
		inc/l0/h050.h inc/l2/h027.h inc/l3/h052.h inc/l3/nosuch052.h \
		inc/l2/h032.h inc/l2/h035.h inc/l1/h025.h inc/l2/h065.h \
		inc/l3/h091.h inc/l3/h062.h arch/asm/a05.h inc/l0/h036.h \
		inc/l1/h065.h inc/l2/h007.h inc/l3/h087.h inc/l3/h025.h \
		arch/asm/a12.h inc/l1/h067.h inc/l2/h068.h inc/l2/h071.h \
		inc/l2/h075.h inc/l2/h080.h inc/l3/h076.h inc/l3/h016.h \
		inc/l3/h008.h arch/asm/a14.h src/d3/adir.h src/d3/sys/types.h
s033.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		inc/l1/h099.h inc/l2/h082.h inc/l3/h012.h inc/common/d5.h \
		inc/l3/h050.h inc/l2/h027.h inc/l3/h052.h inc/l3/nosuch052.h \
		inc/l2/h032.h inc/l3/h066.h inc/common/d0.h inc/common/d1.h \
		inc/l2/h035.h inc/l3/h090.h inc/l1/h003.h inc/l2/h086.h \
		inc/l3/h096.h inc/l3/h070.h inc/l1/h008.h inc/l2/h076.h \
		inc/l2/h079.h inc/common/d3.h inc/l2/h078.h inc/l3/h024.h \
		inc/l3/h033.h inc/l1/h035.h inc/l1/h039.h inc/l2/h069.h \
		inc/l3/h092.h inc/l1/h040.h inc/l1/h044.h inc/l3/h048.h \
		inc/l2/h010.h inc/l3/h075.h inc/l1/h057.h inc/l1/h060.h \
		inc/l2/h009.h inc/l3/h045.h inc/l3/h093.h arch/asm/a19.h \
		inc/common/d6.h inc/common/d7.h inc/l2/h055.h inc/l3/h061.h \
		arch/asm/a16.h inc/l3/h044.h inc/l1/h062.h inc/l3/h078.h \
		inc/l2/h001.h inc/l3/h029.h inc/l3/h046.h inc/l3/nosuch075.h \
		inc/l3/h088.h arch/asm/a11.h inc/l2/h053.h inc/l3/h043.h \
		inc/l1/nosuch035.h arch/asm/a06.h inc/l1/h072.h inc/l1/h075.h \
		inc/l2/h058.h inc/l3/h086.h inc/l2/h063.h inc/l2/h064.h \
		inc/l3/h065.h inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h \
		inc/l2/h080.h inc/l3/h076.h inc/l3/h005.h inc/l3/h016.h \
		inc/l1/h079.h inc/l1/h080.h inc/l1/h085.h inc/l2/h034.h \
		inc/l3/h040.h inc/l2/h039.h inc/l3/h006.h inc/l3/h049.h \
		inc/l3/sys/none3.h inc/l2/h007.h inc/l3/h087.h inc/l3/h025.h \
		arch/asm/a12.h inc/l2/h048.h inc/l2/h049.h inc/l3/h055.h \
		inc/l2/h051.h inc/l3/h071.h inc/common/d4.h inc/l3/h026.h \
		inc/l2/h089.h inc/l3/h080.h arch/asm/a13.h inc/l0/h053.h \
		inc/l0/h056.h inc/l2/h088.h inc/l3/h068.h inc/l0/h059.h \
		inc/l0/h062.h inc/l1/h048.h inc/l2/h067.h inc/l3/h009.h \
		inc/l1/h093.h inc/l2/h052.h inc/l3/h030.h inc/l3/h038.h \
		inc/l1/sys/none1.h inc/l1/h045.h inc/l2/h028.h inc/l2/h030.h \
		inc/l3/h028.h arch/asm/a01.h inc/l3/h095.h inc/common/d2.h \
		inc/l1/h067.h inc/l3/h008.h arch/asm/a14.h src/d3/s033.c
s034.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		inc/l0/h082.h inc/l1/h075.h inc/l2/h058.h inc/l3/h086.h \
		inc/common/d3.h inc/l2/h063.h inc/l2/h064.h inc/l2/h069.h \
		inc/l3/h092.h inc/l3/h066.h inc/common/d0.h inc/common/d1.h \
		inc/l3/h065.h inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h \
		inc/l2/h080.h inc/l3/h076.h inc/l3/h090.h inc/common/d5.h \
		inc/l3/h093.h arch/asm/a19.h inc/common/d6.h inc/common/d7.h \
		inc/l3/h005.h inc/l3/h016.h inc/l1/h079.h inc/l1/h080.h \
		inc/l1/h085.h inc/l2/h034.h inc/l3/h040.h inc/l2/h039.h \
		inc/l3/h006.h inc/l3/h048.h inc/l3/h049.h inc/l3/sys/none3.h \
		inc/l2/h007.h inc/l3/h087.h inc/l3/h025.h arch/asm/a12.h \
		inc/l2/h048.h inc/l2/h049.h inc/l3/h055.h inc/l1/h035.h \
		inc/l1/h039.h inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h \
		inc/l3/h096.h inc/l3/h070.h inc/l2/h010.h inc/l3/h075.h \
		inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h \
		inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h \
		inc/l1/h062.h inc/l3/h078.h inc/l2/h001.h inc/l3/h029.h \
		inc/l3/h046.h inc/l3/nosuch075.h inc/l3/h088.h arch/asm/a11.h \
		inc/l2/h053.h inc/l3/h043.h inc/l1/nosuch035.h inc/l2/h051.h \
		inc/l3/h071.h inc/common/d4.h inc/l3/h026.h inc/l1/h030.h \
		inc/l3/h058.h inc/common/d2.h arch/asm/a02.h inc/l3/h030.h \
		inc/l0/h048.h inc/l2/h008.h inc/l3/h000.h inc/l3/h032.h \
		inc/l0/h055.h inc/l1/h073.h inc/l1/h078.h inc/l2/h074.h \
		inc/l2/h076.h inc/l2/h079.h inc/l2/h078.h inc/l3/h024.h \
		inc/l3/h033.h inc/l2/h092.h inc/l3/h072.h inc/l2/h018.h \
		inc/l3/h020.h inc/l3/h098.h inc/l1/h089.h inc/l2/h072.h \
		inc/l3/h052.h inc/l3/nosuch052.h inc/l2/h083.h inc/l3/h091.h \
		inc/l3/h051.h
s035.obj:	src/d3/cfg.h src/shared/rel.h src/shared/rel2.h \
		inc/l1/h029.h inc/l1/h031.h inc/l1/h033.h inc/l3/h092.h \
		inc/l2/h089.h inc/l3/h055.h inc/l1/h035.h inc/l1/h039.h \
		inc/l2/h069.h inc/l3/h066.h inc/common/d0.h inc/common/d1.h \
		inc/l1/h040.h inc/l1/h044.h inc/l2/h086.h inc/l3/h096.h \
		inc/l3/h070.h inc/l3/h048.h inc/l2/h010.h inc/l3/h075.h \
		inc/l1/h057.h inc/l1/h060.h inc/l2/h009.h inc/l3/h045.h \
		inc/l3/h093.h arch/asm/a19.h inc/common/d6.h inc/common/d7.h \
		inc/l2/h055.h inc/l3/h061.h arch/asm/a16.h inc/l3/h044.h \
		inc/l1/h062.h inc/l3/h078.h inc/common/d5.h inc/l2/h001.h \
		inc/l3/h029.h inc/l3/h046.h inc/common/d3.h \
		inc/l3/nosuch075.h inc/l3/h088.h arch/asm/a11.h inc/l2/h053.h \
		inc/l3/h043.h inc/l1/nosuch035.h inc/l3/sys/none3.h \
		inc/l3/h080.h inc/l1/h032.h inc/l2/h027.h inc/l3/h052.h \
		inc/l3/nosuch052.h inc/l2/h032.h inc/l2/h035.h inc/l3/h090.h \
		inc/l3/h086.h inc/l1/nosuch031.h inc/l2/h077.h inc/l2/h080.h \
		inc/l3/h076.h inc/l3/h051.h inc/common/d2.h inc/l0/h071.h \
		inc/l0/h074.h inc/l0/h075.h inc/l1/h021.h inc/l1/h026.h \
		inc/l2/h093.h inc/l2/h096.h inc/l2/h098.h inc/l3/h056.h \
		inc/l3/h016.h inc/common/d4.h inc/l3/h085.h inc/l3/h031.h \
		inc/l1/h028.h inc/l2/h091.h inc/l3/h057.h inc/l3/h042.h \
		inc/l1/h001.h inc/l1/h006.h inc/l2/h021.h inc/l3/h065.h \
		inc/l2/h024.h inc/l3/h002.h inc/l2/h041.h inc/l2/h046.h \
		inc/l3/h026.h inc/l3/h033.h arch/asm/a10.h \
		arch/asm/asm/missing.h inc/l3/h077.h arch/asm/a18.h \
		inc/l2/h051.h inc/l3/h071.h inc/l3/h006.h inc/l0/h078.h \
		inc/l0/h079.h inc/l0/h080.h inc/l1/h082.h inc/l1/h084.h \
		inc/l2/h085.h inc/l3/h005.h inc/l3/h089.h inc/l2/h054.h \
		inc/l3/h037.h inc/l3/nosuch037.h inc/l0/h081.h inc/l0/h086.h \
		inc/l0/h088.h inc/l0/h091.h inc/l0/h096.h inc/l1/h069.h \
		inc/l2/h068.h inc/l2/h071.h inc/l2/h075.h inc/l2/h070.h \
		inc/l3/h001.h inc/l2/h018.h inc/l3/h020.h inc/l3/h098.h \
		arch/asm/a13.h inc/l1/h013.h inc/l1/h016.h inc/l3/h009.h \
		inc/l1/h002.h inc/l1/h007.h inc/l1/h010.h inc/l2/h076.h \
		inc/l2/h079.h inc/l2/h078.h inc/l3/h024.h inc/l1/h009.h \
		inc/l2/h049.h inc/l1/h012.h inc/l2/h020.h inc/l1/h017.h \
		inc/l1/h020.h inc/l2/h090.h arch/asm/a07.h inc/l2/h088.h \
		inc/l3/h068.h arch/asm/a06.h arch/asm/a15.h \
		inc/l1/sys/none1.h inc/l1/nosuch007.h inc/l0/sys/none0.h \
		inc/l1/h071.h inc/l3/h038.h inc/l1/nosuch071.h inc/l0/h092.h \
		inc/l1/h065.h inc/l2/h007.h inc/l3/h087.h inc/l3/h025.h \
		arch/asm/a12.h inc/l1/h067.h inc/l3/h008.h arch/asm/a14.h \
		inc/l1/h056.h inc/l1/h059.h inc/l2/h028.h inc/l2/h030.h \
		inc/l3/h028.h arch/asm/a01.h inc/l3/h095.h inc/l2/h015.h \
		inc/l3/h041.h
#ENDUPDATE#
